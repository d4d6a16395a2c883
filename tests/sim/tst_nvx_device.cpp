// The simulated multiplexer's protocol core, fed with bytes directly.
#include <QtTest>

#include "sim/factory_image.h"
#include "sim/nvx_device.h"
#include "sim/setup_crc.h"

#include "request_bytes.h"

namespace {

std::vector<uint8_t> ToVector(const QByteArray& a) { return std::vector<uint8_t>(a.begin(), a.end()); }

QByteArray ToArray(const std::vector<uint8_t>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

// The device gets its time from the caller, so tests can jump ahead without waiting. Where time
// does not matter the fixed default is used.
QByteArray Feed(NvxDevice& dev, const QByteArray& bytes, double now = 1.0)
{
    const std::vector<uint8_t> in = ToVector(bytes);
    return ToArray(dev.Feed(in.data(), in.size(), now));
}

// For requests that answer with one byte. A reply of another length gives 0xEE, a value the
// callers do not expect, so their comparison fails.
uint8_t One(NvxDevice& dev, char letter, int p1)
{
    const QByteArray reply = Feed(dev, Request(letter, p1));
    return reply.size() == 1 ? uint8_t(reply[0]) : 0xEE;
}

// The letter carries the ninth address bit: 255 goes out as 'S' with 255, 256 as 's' with 0, and
// 300 as 's' with 44. A wrong reply length marks the test failed but returns only from this
// helper.
void WriteByte(NvxDevice& dev, int address, int value)
{
    const QByteArray reply = Feed(dev, Request(address < 256 ? 'S' : 's', address % 256, value));
    QCOMPARE(reply.size(), 1);
}

// Slots set the reply layout and can outnumber the channels: model 1 has 6 channels in 8 slots,
// model 5 has 3 in 4.
int SlotsOf(int model) { return model == 3 ? 2 : (model == 4 || model == 5) ? 4 : 8; }

} // namespace

// Tests that need a device build their own, so modes and written bytes do not leak from one test
// to another.
class TestNvxDevice : public QObject {
    Q_OBJECT
private slots:
    void replyLength_data();
    void replyLength();
    void identification_data();
    void identification();
    void unknownSubcodesAnswerZero_data();
    void unknownSubcodesAnswerZero();
    void blockReplyCarriesImageAndSum_data();
    void blockReplyCarriesImageAndSum();
    void blockBeyondEepromAnswersNothing();
    void writeThenReadBack_data();
    void writeThenReadBack();
    void crcCheckValues_data();
    void crcCheckValues();
    void factoryImageIsValid_data();
    void factoryImageIsValid();
    void resetChecksSetupCrc_data();
    void resetChecksSetupCrc();
    void resetLeavesPcAndDiagnosticMode();
    void garbageIsDropped_data();
    void garbageIsDropped();
    void requestSplitAcrossCalls();
    void severalRequestsInOneCall();
    void statusModesComeFromCurrentSetup_data();
    void statusModesComeFromCurrentSetup();
    void ledBytesFollowChannelStates_data();
    void ledBytesFollowChannelStates();
    void liveDataDrift();
    void diagnosticChannelDrivesAnalogOut();
    void pulseCounterGrows();
};

// One-byte replies for every simple request; the poll replies by slot count.
void TestNvxDevice::replyLength_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("length");
    for (int model = 1; model <= 5; ++model) {
        // Reply lengths follow from the slots. The status request 'd' gives one byte per slot plus
        // 1, 2 or 3 LED bytes, so 3, 6 or 11 in all. 'G' gives the slots plus 8, so 10, 12 or 16,
        // even for a slot number such as 200 that no model has.
        const int s = SlotsOf(model);
        const struct {
            const char* name;
            QByteArray request;
            int length;
        } rows[] = {
            {"I 0", Request('I', 0), 1},
            {"I 5", Request('I', 5), 1},
            {"Q 8", Request('Q', 8), 1},
            {"Q 14", Request('Q', 14), 1},
            {"X 4", Request('X', 4), 1},
            {"X 0", Request('X', 0), 1},
            {"M 5", Request('M', 5), 1},
            {"T 14 2", Request('T', 14, 2), 1},
            {"S", Request('S', 10, 1), 1},
            {"s", Request('s', 10, 1), 1},
            {"d", Request('d', 0),
             s
                 + (s == 2   ? 1
                    : s == 4 ? 2
                             : 3)},
            {"G 0", Request('G', 0), s + 8},
            {"G 7", Request('G', 7), s + 8},
            {"G 200", Request('G', 200), s + 8},
            {"g", Request('g', 0), 5},
            {"f 0", Request('f', 0), 10},
            {"f 63", Request('f', 63), 10},
        };
        // The request bytes are not printable, so the row is named by model and by the text form
        // of the request.
        for (const auto& row : rows)
            QTest::addRow("model %d %s", model, row.name) << model << row.request << row.length;
    }
}

void TestNvxDevice::replyLength()
{
    QFETCH(int, model);
    QFETCH(QByteArray, request);
    QFETCH(int, length);
    NvxDevice dev(NvxConfig::ForModel(model));
    QCOMPARE(Feed(dev, request).size(), length);
}

void TestNvxDevice::identification_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("minor");
    QTest::newRow("NVX-6000") << 1 << 6 << 11;
    QTest::newRow("NVX-8000") << 2 << 8 << 11;
    QTest::newRow("NVX-2000") << 3 << 2 << 14;
    QTest::newRow("NVX-4000") << 4 << 4 << 14;
    QTest::newRow("NVX-3000") << 5 << 3 << 14;
}

void TestNvxDevice::identification()
{
    QFETCH(int, model);
    QFETCH(int, channels);
    QFETCH(int, minor);
    NvxDevice dev(NvxConfig::ForModel(model));
    // Subcode 0 answers the model and 1 the channel count, which is not the slot count. Subcode 2
    // is 3 for all five models, while 3 differs between them.
    QCOMPARE(int(One(dev, 'I', 0)), model);
    QCOMPARE(int(One(dev, 'I', 1)), channels);
    QCOMPARE(int(One(dev, 'I', 2)), 3);
    QCOMPARE(int(One(dev, 'I', 3)), minor);
    QCOMPARE(int(One(dev, 'I', 5)), 2);
    // Q 8 reads the setup state and Q 4 the error flags; these are their values in a fresh device.
    QCOMPARE(int(One(dev, 'Q', 8)), 0x01);
    QCOMPARE(int(One(dev, 'Q', 4)), 0);
    QCOMPARE(int(One(dev, 'Q', 14)), 0);
}

void TestNvxDevice::unknownSubcodesAnswerZero_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("I 4") << Request('I', 4);
    QTest::newRow("I 6") << Request('I', 6);
    QTest::newRow("I 255") << Request('I', 255);
    QTest::newRow("Q 0") << Request('Q', 0);
    QTest::newRow("Q 9") << Request('Q', 9);
    QTest::newRow("Q 255") << Request('Q', 255);
}

void TestNvxDevice::unknownSubcodesAnswerZero()
{
    QFETCH(QByteArray, request);
    NvxConfig config = NvxConfig::ForModel(4);
    // With all bits set in both fields, a subcode that wrongly fell through to either of them
    // would answer 0xFF and not zero.
    config.errorFlags = 0xFF;
    config.setupState = 0xFF;
    NvxDevice dev(config);
    // One zero byte, not an empty reply: the program still gets an answer to an unknown subcode.
    QCOMPARE(Feed(dev, request), QByteArray(1, '\0'));
}

void TestNvxDevice::blockReplyCarriesImageAndSum_data()
{
    QTest::addColumn<int>("model");
    for (int model = 1; model <= 5; ++model)
        QTest::addRow("model %d", model) << model;
}

void TestNvxDevice::blockReplyCarriesImageAndSum()
{
    QFETCH(int, model);
    NvxDevice dev(NvxConfig::ForModel(model));
    // The expected bytes come from a separately built image, not from the device, so the device
    // cannot confirm its own mistake.
    const EepromImage image = FactoryImage(model);
    // 64 blocks of 8 bytes cover the 512 bytes of the EEPROM.
    for (int block = 0; block < 64; ++block) {
        const QByteArray reply = Feed(dev, Request('f', block));
        QCOMPARE(reply.size(), 10);
        unsigned sum = 0;
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(uint8_t(reply[i]), image[8 * block + i]);
            sum += uint8_t(reply[i]);
        }
        // The sum is sent high byte first and needs both bytes: eight times 255 is 2040, sent as
        // 0x07 and 0xF8.
        QCOMPARE(uint8_t(reply[8]) * 256u + uint8_t(reply[9]), sum);
    }
}

void TestNvxDevice::blockBeyondEepromAnswersNothing()
{
    NvxDevice dev(NvxConfig::ForModel(4));
    // Block 64 would begin at address 512, one past the last byte.
    QCOMPARE(Feed(dev, Request('f', 64)), QByteArray());
    QCOMPARE(Feed(dev, Request('f', 255)), QByteArray());
    // The line is free again at once.
    QCOMPARE(Feed(dev, Request('I', 0)), QByteArray(1, '\x04'));
}

void TestNvxDevice::writeThenReadBack_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("value");
    QTest::newRow("first") << 0 << 0x5A;
    // 255 and 256 sit on either side of the change from 'S' to 's', where a mistake in the address
    // split would show.
    QTest::newRow("255, last with S") << 255 << 0x01;
    QTest::newRow("256, first with s") << 256 << 0xFE;
    QTest::newRow("300") << 300 << 0x32;
    QTest::newRow("crc low") << 500 << 0x00;
    QTest::newRow("last") << 511 << 0x77;
}

void TestNvxDevice::writeThenReadBack()
{
    QFETCH(int, address);
    QFETCH(int, value);
    NvxDevice dev(NvxConfig::ForModel(2));
    WriteByte(dev, address, value);
    // The write is checked twice, in the memory itself and through a block read, which also has to
    // carry a fresh sum.
    QCOMPARE(int(dev.Eeprom()[address]), value);
    // Address 300 lies in block 37 at offset 4, since 37 * 8 is 296.
    const QByteArray block = Feed(dev, Request('f', address / 8));
    QCOMPARE(block.size(), 10);
    QCOMPARE(int(uint8_t(block[address % 8])), value);
    unsigned sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += uint8_t(block[i]);
    QCOMPARE(uint8_t(block[8]) * 256u + uint8_t(block[9]), sum);
    // Only that one byte changed.
    EepromImage expected = FactoryImage(2);
    expected[address] = uint8_t(value);
    // Comparing the whole image also shows that the device leaves the stored CRC alone on a write;
    // bringing it up to date is up to the sender.
    QVERIFY(dev.Eeprom() == expected);
}

void TestNvxDevice::crcCheckValues_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");
    QTest::newRow("digits") << QByteArray("123456789") << 0x9ECF;
    QTest::newRow("abc") << QByteArray("abc") << 0xEEDB;
    // 208 bytes is the length of the setup area the CRC covers. The row of zeros shows that an
    // all-zero area does not give a CRC of zero.
    QTest::newRow("208 x FF") << QByteArray(208, '\xFF') << 0xDBB4;
    QTest::newRow("208 x 00") << QByteArray(208, '\0') << 0x80FE;
}

void TestNvxDevice::crcCheckValues()
{
    QFETCH(QByteArray, data);
    QFETCH(int, crc);
    const std::vector<uint8_t> bytes = ToVector(data);
    QCOMPARE(int(SetupCrc16(bytes.data(), bytes.size())), crc);
}

// Qt Test pairs a test with the data function of the same name, so this one borrows the rows with
// the models 1 to 5.
void TestNvxDevice::factoryImageIsValid_data() { blockReplyCarriesImageAndSum_data(); }

void TestNvxDevice::factoryImageIsValid()
{
    QFETCH(int, model);
    const EepromImage e = FactoryImage(model);
    QVERIFY(SetupCrcMatches(e));
    // The covered area starts at 291 and is 208 bytes long, so it ends at 498 and the CRC follows
    // at once, high byte at 499.
    QCOMPARE(e[499] * 256 + e[500], int(SetupCrc16(e.data() + 291, 208)));
    // These two counts serve as upper limits for the level numbers checked further down.
    QCOMPARE(int(e[20]), 8);
    QCOMPARE(int(e[21]), 4);
    // Names sit in records of 16 bytes: A1 to A8 from 44 on, and M1 to M4 directly behind them
    // from 172 on.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&e[44 + 16 * i]), 2), "A" + QByteArray::number(i + 1));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&e[172 + 16 * i]), 2), "M" + QByteArray::number(i + 1));
    const QByteArray designation(reinterpret_cast<const char*>(&e[244]), 24);
    QCOMPARE(designation, QByteArray(SimModelName(model)).append(" Multiplexer").leftJustified(24, ' '));
    // Bitwise or: at least one of the three bytes must be other than zero.
    QVERIFY(e[226] | e[227] | e[228]);
    QVERIFY(e[268] >= 1 && e[268] <= 31);
    QVERIFY(e[269] >= 1 && e[269] <= 12);
    QVERIFY(e[270] <= 99);
    for (int s = 0; s < 8; ++s) {
        for (int c = 0; c < 8; ++c) {
            // A setup takes 25 bytes and a channel 3 of them, so setup 2, channel 3 starts at 291
            // + 50 + 9 = 350.
            const uint8_t mode = e[291 + 25 * s + 3 * c];
            const uint8_t gain = e[291 + 25 * s + 3 * c + 1];
            // Bit 0x08 of the mode picks which count limits the level in the low three bits. A
            // mode of 0x0B means level 3, checked against the 4 in e[21].
            const int levels = (mode & 0x08) ? e[21] : e[20];
            QVERIFY2((mode & 0x07) < levels, qPrintable(QString("setup %1 channel %2").arg(s).arg(c)));
            QVERIFY(gain <= 100);
        }
    }
    QVERIFY((e[491] & 0x08) ? (e[491] & 0x03) < e[21] : (e[491] & 0x07) < e[20]);
    QVERIFY(e[492] <= 20);
}

// A reset re-checks the stored setups; a damaged one is reported, a repaired
// one brings back the configured state.
void TestNvxDevice::resetChecksSetupCrc_data()
{
    QTest::addColumn<int>("setupState");
    QTest::addColumn<int>("errorFlags");
    QTest::addColumn<int>("badState");
    QTest::addColumn<int>("badFlags");
    // A failed check puts 8 into the low nibble of the state and adds 0x04 to the flags. In the
    // rows below, 0x11 therefore becomes 0x18 and flags of 0x02 become 0x06.
    QTest::newRow("defaults") << 0x01 << 0x00 << 0x08 << 0x04;
    QTest::newRow("high nibble kept") << 0x11 << 0x00 << 0x18 << 0x04;
    QTest::newRow("other flags kept") << 0x01 << 0x02 << 0x08 << 0x06;
}

void TestNvxDevice::resetChecksSetupCrc()
{
    QFETCH(int, setupState);
    QFETCH(int, errorFlags);
    QFETCH(int, badState);
    QFETCH(int, badFlags);
    NvxConfig config = NvxConfig::ForModel(4);
    config.setupState = uint8_t(setupState);
    config.errorFlags = uint8_t(errorFlags);
    NvxDevice dev(config);

    // Inside the area the CRC covers, 291 to 498.
    const int address = 300;
    const uint8_t old = dev.Eeprom()[address];
    // Flipping a bit makes sure the byte really changes, whatever the factory image holds there.
    WriteByte(dev, address, old ^ 0x01);
    QCOMPARE(int(One(dev, 'Q', 8)), setupState); // nothing checked before the reset
    One(dev, 'X', 0);
    QCOMPARE(int(One(dev, 'Q', 8)), badState);
    QCOMPARE(int(One(dev, 'Q', 4)), badFlags);

    // Storing the matching CRC, as the program does after its writes.
    EepromImage fixed = dev.Eeprom();
    // The CRC is computed over the changed image. Byte 300 keeps its new value; the setups count
    // as valid because the CRC now fits them.
    StoreSetupCrc(fixed);
    WriteByte(dev, 499, fixed[499]);
    WriteByte(dev, 500, fixed[500]);
    // The new CRC bytes have no effect on the state until a reset checks them.
    One(dev, 'X', 0);
    QCOMPARE(int(One(dev, 'Q', 8)), setupState);
    QCOMPARE(int(One(dev, 'Q', 4)), errorFlags);
}

// X 4 enters PC mode and X 5 leaves it, M 5 enters diagnostic mode, and X 0 resets. The reset must
// end both modes in one go and bring the state in Q 8 back from 0x02 to 0x01.
void TestNvxDevice::resetLeavesPcAndDiagnosticMode()
{
    NvxDevice dev(NvxConfig::ForModel(4));
    One(dev, 'X', 4);
    QVERIFY(dev.InPcMode());
    One(dev, 'X', 5);
    QVERIFY(!dev.InPcMode());
    One(dev, 'X', 4);
    One(dev, 'M', 5);
    QVERIFY(dev.InDiagnosticMode());
    QCOMPARE(int(One(dev, 'Q', 8)), 0x02);
    One(dev, 'X', 0);
    QVERIFY(!dev.InPcMode());
    QVERIFY(!dev.InDiagnosticMode());
    QCOMPARE(int(One(dev, 'Q', 8)), 0x01);
}

void TestNvxDevice::garbageIsDropped_data()
{
    QTest::addColumn<QByteArray>("garbage");
    QTest::newRow("zeros") << QByteArray(5, '\0');
    QTest::newRow("high bytes") << QByteArray("\xFF\x80\xC3\x99");
    // Commands depend on case: 'q', 'x' and 'D' are dropped although 'Q', 'X' and 'd' are
    // commands.
    QTest::newRow("letters that are no command") << QByteArray("zZaqxD");
}

void TestNvxDevice::garbageIsDropped()
{
    QFETCH(QByteArray, garbage);
    NvxDevice dev(NvxConfig::ForModel(3));
    QCOMPARE(Feed(dev, garbage), QByteArray());
    // Garbage before, between and after requests must not shift them, so both answers come
    // through: model 3, then the 3 of I 2. The garbage must hold no command letter, as that would
    // take the next bytes for its parameters.
    QCOMPARE(Feed(dev, garbage + Request('I', 0) + garbage + Request('I', 2)), QByteArray("\x03\x03"));
}

void TestNvxDevice::requestSplitAcrossCalls()
{
    NvxDevice dev(NvxConfig::ForModel(4));
    // 'f' takes one parameter byte and 's' two. Until the last has come the device stays silent
    // and keeps what it has.
    QCOMPARE(Feed(dev, "f"), QByteArray());
    QCOMPARE(Feed(dev, QByteArray(1, '\x1F')).size(), 10);
    QCOMPARE(Feed(dev, "s"), QByteArray());
    // 0x2C is 44, which with 's' means address 300; the byte after it is the value to store.
    QCOMPARE(Feed(dev, QByteArray(1, '\x2C')), QByteArray());
    QCOMPARE(Feed(dev, QByteArray(1, '\x32')).size(), 1);
    QCOMPARE(int(dev.Eeprom()[300]), 0x32);
    // A parameter byte that looks like a command letter is still a parameter.
    QCOMPARE(Feed(dev, "G"), QByteArray());
    // 'I' is taken as the slot number of 'G', giving the 12 bytes of a four-slot reply. Read as a
    // command, it would wait for its own parameter and answer nothing.
    QCOMPARE(Feed(dev, "I").size(), 12);
}

void TestNvxDevice::severalRequestsInOneCall()
{
    NvxDevice dev(NvxConfig::ForModel(1));
    const std::vector<uint8_t> in = ToVector(Request('I', 0) + Request('d', 0) + Request('f', 64) + Request('g', 0));
    // Each request gets an entry of its own, even the block read past the end that has an empty
    // reply, so replies stay matched to their requests.
    const std::vector<NvxExchange> ex = dev.FeedRequests(in.data(), in.size(), 1.0);
    QCOMPARE(ex.size(), size_t(4));
    QCOMPARE(ex[0].reply.size(), size_t(1));
    QCOMPARE(ex[1].reply.size(), size_t(11));
    QVERIFY(ex[2].reply.empty());
    QCOMPARE(ex[3].reply.size(), size_t(5));
    QCOMPARE(ToArray(ex[2].request), Request('f', 64));
}

void TestNvxDevice::statusModesComeFromCurrentSetup_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("currentSetup");
    QTest::newRow("NVX-4000 setup 0") << 4 << 4 << 0;
    QTest::newRow("NVX-8000 setup 2") << 2 << 8 << 2;
    QTest::newRow("NVX-6000 six of eight slots") << 1 << 6 << 1;
    // Only the low three bits choose the setup: 0x0B & 7 is 3.
    QTest::newRow("NVX-3000 slave bit ignored") << 5 << 3 << 0x0B;
    // 200 channels in two slots: the reply must stay at the slot count and not grow with the
    // channels.
    QTest::newRow("more channels than slots") << 3 << 200 << 5;
}

void TestNvxDevice::statusModesComeFromCurrentSetup()
{
    QFETCH(int, model);
    QFETCH(int, channels);
    QFETCH(int, currentSetup);
    NvxConfig config = NvxConfig::ForModel(model);
    config.channelCount = uint8_t(channels);
    config.currentSetup = uint8_t(currentSetup);
    NvxDevice dev(config);
    const EepromImage e = FactoryImage(model);
    const QByteArray status = Feed(dev, Request('d', 0));
    const int slotCount = SlotsOf(model);
    for (int c = 0; c < slotCount; ++c) {
        // A slot without a channel reports 0x20, which means off. On the six-channel model that
        // applies to slots 6 and 7; the others report the mode byte of the current setup.
        const int expected = c < channels ? e[291 + 25 * (currentSetup & 7) + 3 * c] : 0x20;
        QCOMPARE(int(uint8_t(status[c])), expected);
        const QByteArray channel = Feed(dev, Request('G', c));
        // The same mode comes again in the 'G' reply, one byte past the slot states.
        QCOMPARE(int(uint8_t(channel[slotCount + 1])), expected);
    }
}

// The LED bytes of the status reply agree with the channel states.
void TestNvxDevice::ledBytesFollowChannelStates_data() { blockReplyCarriesImageAndSum_data(); }

void TestNvxDevice::ledBytesFollowChannelStates()
{
    QFETCH(int, model);
    NvxDevice dev(NvxConfig::ForModel(model));
    const int slotCount = SlotsOf(model);
    bool sawGreen = false;
    bool sawRed = false;
    // Status and states are asked for with the same time, so they describe the same moment. The
    // long run in small steps lets the simulated signals change enough to light both colours.
    for (double t = 0; t < 120; t += 0.7) {
        const QByteArray status = Feed(dev, Request('d', 0), t);
        // A 'G' reply begins with the states of all slots, whichever slot was asked for.
        const QByteArray states = Feed(dev, Request('G', 0), t).left(slotCount);
        int green = 0, red = 0, out = 0;
        for (int c = 0; c < slotCount; ++c) {
            const uint8_t s = uint8_t(states[c]);
            // Bit 0x20 in the mode byte means the channel is off; such a channel must not light
            // red although it has no line of sight.
            const bool on = !(uint8_t(status[c]) & 0x20);
            if (s & 0x02)
                green |= 1 << c;
            if (on && !(s & 0x01))
                red |= 1 << c;
            if (s & 0x80)
                out |= 1 << c;
            QVERIFY(!(s & 0x02) || (s & 0x01)); // signal OK implies line of sight
        }
        sawGreen = sawGreen || green;
        sawRed = sawRed || red;
        if (slotCount == 2) {
            // Two slots share one byte: green in bits 0 and 1, red in 2 and 3, outputs in 4 and 5.
            // Green on channel 0 and red on channel 1 give 1 | 2 << 2, which is 9.
            QCOMPARE(int(uint8_t(status[2])), green | red << 2 | out << 4);
        } else if (slotCount == 4) {
            // With four slots red comes before green, each in its own byte; the eight-slot models
            // add a third byte for the outputs.
            QCOMPARE(int(uint8_t(status[4])), red);
            QCOMPARE(int(uint8_t(status[5])), green);
        } else {
            QCOMPARE(int(uint8_t(status[8])), red);
            QCOMPARE(int(uint8_t(status[9])), green);
            QCOMPARE(int(uint8_t(status[10])), out);
        }
    }
    // Without these two checks, a device whose LEDs remained dark throughout would pass.
    QVERIFY(sawGreen);
    QVERIFY(sawRed);
}

void TestNvxDevice::liveDataDrift()
{
    NvxDevice dev(NvxConfig::ForModel(5)); // three channels in four slotCount
    const int s = 4;
    // Collects the different signal values of channel 0. The loop takes 17 samples, and more than
    // five must differ to prove that the signal moves.
    QSet<int> signals0;
    for (double t = 0; t < 60; t += 3.7) {
        const QByteArray g0 = Feed(dev, Request('G', 0), t);
        signals0.insert(uint8_t(g0[s + 3]));
        const QByteArray g3 = Feed(dev, Request('G', 3), t);
        QCOMPARE(int(uint8_t(g3[3])), 0);        // slot 3 has no channel: no state
        QCOMPARE(int(uint8_t(g3[s + 1])), 0x20); // and is off
        QCOMPARE(int(uint8_t(g3[s + 3])), 0);
        QCOMPARE(int(uint8_t(g0[s + 2])), 0); // no sensor fault
        QCOMPARE(int(uint8_t(g0[s + 7])), 3); // no partner device
    }
    QVERIFY(signals0.size() > 5);
}

void TestNvxDevice::diagnosticChannelDrivesAnalogOut()
{
    NvxDevice dev(NvxConfig::ForModel(2));
    const int s = 8;
    // Diagnostic mode is entered before the channel is chosen with T 0x0E.
    One(dev, 'M', 5);
    QCOMPARE(Feed(dev, Request('T', 0x0E, 5)).size(), 1);
    QCOMPARE(dev.DiagnosticChannel(), 5);
    for (double t = 0; t < 30; t += 3) {
        const QByteArray g = Feed(dev, Request('G', 5), t);
        // The output follows the signal byte before it, scaled from 0..255 to 0..250 with the
        // fraction dropped: a signal of 128 gives 125.
        QCOMPARE(int(uint8_t(g[s + 4])), uint8_t(g[s + 3]) * 250 / 255);
    }
}

void TestNvxDevice::pulseCounterGrows()
{
    NvxDevice dev(NvxConfig::ForModel(4));
    const QByteArray first = Feed(dev, Request('g', 0), 100.0);
    const QByteArray later = Feed(dev, Request('g', 0), 160.0);
    QCOMPARE(first.size(), 5);
    // The counter is sent high byte first in the first two bytes of the reply.
    const int countFirst = uint8_t(first[0]) * 256 + uint8_t(first[1]);
    const int countLater = uint8_t(later[0]) * 256 + uint8_t(later[1]);
    QVERIFY(countLater > countFirst);
    QCOMPARE(int(uint8_t(first[2])), 255); // no command yet right after power-on
}

QTEST_GUILESS_MAIN(TestNvxDevice)
#include "tst_nvx_device.moc"
