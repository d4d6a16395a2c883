// Where the bytes of the status, channel and pulse-control replies land in
// the module's fields, per model and per cycle.
#include "device/programm_info.h"
#include "poll_rig.h"
#include "program_state.h"

#include <QtTest>

// Feeds known replies to a polling module and compares the fields they end up in. Each test sets
// the model in the global ProgrammInfo, lets the simulated device answer a fixed number of
// requests, and waits for one request more, which shows that the last reply has been taken. Fields
// are filled with marks before polling starts, so a write to a wrong channel shows as well as a
// missing one. init sets DataComplete, without which the main cycle would read EEPROM blocks after
// its first status reply.
class TestReplyFields : public QObject {
    Q_OBJECT
private slots:
    void init();
    void statusReply_data();
    void statusReply();
    void channelReplyTouchesOnlyItsChannel_data();
    void channelReplyTouchesOnlyItsChannel();
    void pulseReply_data();
    void pulseReply();
};

namespace {

// Mark for a ChnMode entry that no reply has written; the status replies below carry modes 1 to 8,
// so none can be mistaken for it.
constexpr int Untouched = 0x77;

// Pads the given modes with the mark up to MaxChannels: ModesWith({1, 2}) is 1, 2, then 0x77 for
// the rest, and an empty list means no entry was written.
QList<int> ModesWith(std::initializer_list<int> firstModes)
{
    QList<int> modes(firstModes);
    while (modes.size() < MaxChannels)
        modes.append(Untouched);
    return modes;
}

QList<int> ChnModes(const CTRQBaseModule& module) { return QList<int>(module.ChnMode, module.ChnMode + MaxChannels); }

// The per-channel fields of the module at one moment.
struct ChannelFields {
    QList<int> gain, mode, error, signal;
    bool operator==(const ChannelFields&) const = default;
};

// Copies the arrays, so the snapshot keeps its values while polling goes on. The order of the
// lists must follow the members of ChannelFields.
ChannelFields ChannelFieldsOf(const CTRQBaseModule& m)
{
    return {QList<int>(m.Gain, m.Gain + MaxChannels), QList<int>(m.ChnMode, m.ChnMode + MaxChannels),
            QList<int>(m.ChnError, m.ChnError + MaxChannels), QList<int>(m.Signal, m.Signal + MaxChannels)};
}

// Gain, error and signal get a mark that differs per channel, so a value copied between channels
// is noticed: channel 3 holds 0x63, 0x6B and 0x73. ChnMode gets one common mark, which ModesWith
// can pad with.
void MarkChannelFields(CTRQBaseModule& m)
{
    for (int i = 0; i < MaxChannels; ++i) {
        m.Gain[i] = 0x60 + i;
        m.ChnMode[i] = Untouched;
        m.ChnError[i] = 0x68 + i;
        m.Signal[i] = 0x70 + i;
    }
}

// Plain char may be signed; without the cast a byte such as 0xA5 could come out as -91 instead of
// 165.
int At(const QByteArray& bytes, int i) { return static_cast<unsigned char>(bytes[i]); }

} // namespace

void TestReplyFields::init()
{
    ResetProgramState();
    ProgrammInfo.ReplyTimeout = 100;
    ProgrammInfo.DataComplete = true; // the main cycle stays with its status request
}

void TestReplyFields::statusReply_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QList<int>>("chnModes");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("out");

    // One mode byte per slot comes first, then the LED bytes. With two slots a single byte, A5,
    // serves red, green and out; with four, C3 is red and 3C both green and out; with eight, each
    // has its own byte.
    const QByteArray two = QByteArray::fromHex("0102A5");
    const QByteArray four = QByteArray::fromHex("01020304C33C");
    const QByteArray eight = QByteArray::fromHex("0102030405060708F00F5A");
    // In the channel cycle a status reply sets the LED fields but leaves ChnMode alone, so there
    // the marks must survive.
    const QList<int> unchanged = ModesWith({});

    QTest::newRow("NVX-2000 main cycle") << 3 << 2 << 1 << two << ModesWith({1, 2}) << 0xA5 << 0xA5 << 0xA5;
    QTest::newRow("NVX-2000 channel cycle") << 3 << 2 << 2 << two << unchanged << 0xA5 << 0xA5 << 0xA5;
    QTest::newRow("NVX-4000 main cycle") << 4 << 4 << 1 << four << ModesWith({1, 2, 3, 4}) << 0xC3 << 0x3C << 0x3C;
    QTest::newRow("NVX-3000 channel cycle") << 5 << 4 << 2 << four << unchanged << 0xC3 << 0x3C << 0x3C;
    QTest::newRow("NVX-8000 main cycle") << 2 << 8 << 1 << eight << ModesWith({1, 2, 3, 4, 5, 6, 7, 8}) << 0xF0 << 0x0F
                                         << 0x5A;
    QTest::newRow("NVX-6000 channel cycle") << 1 << 8 << 2 << eight << unchanged << 0xF0 << 0x0F << 0x5A;
    QTest::newRow("unknown model main cycle")
        << 0 << 8 << 1 << eight << ModesWith({1, 2, 3, 4, 5, 6, 7, 8}) << 0xF0 << 0x0F << 0x5A;
}

void TestReplyFields::statusReply()
{
    QFETCH(int, model);
    QFETCH(int, slotCount);
    QFETCH(int, mode);
    QFETCH(QByteArray, reply);
    QFETCH(QList<int>, chnModes);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, out);
    ProgrammInfo.DeviceModel = model;

    PollRig rig;
    QVERIFY(rig.Opened());
    // Must come before polling starts, or the marks would overwrite what the reply brought.
    MarkChannelFields(rig.module);
    PollDevice device(slotCount);
    device.status = reply;
    device.AnswerOnly(1);
    rig.AnswerWith(device);
    rig.StartPolling(mode);

    // The second request goes out only once the first reply has been taken, so the fields are
    // final from here on.
    QTRY_COMPARE(rig.peer.Requests().size(), 2);
    QCOMPARE(rig.owner.refreshes, 1);
    QCOMPARE(ChnModes(rig.module), chnModes);
    QCOMPARE(rig.module.LedRedMask, red);
    QCOMPARE(rig.module.LedGreenMask, green);
    QCOMPARE(rig.module.LedOutFlags, out);
}

void TestReplyFields::channelReplyTouchesOnlyItsChannel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<int>("channel");
    QTest::newRow("NVX-8000 channel 3") << 2 << 8 << 3;
    QTest::newRow("NVX-8000 channel 7") << 2 << 8 << 7;
    QTest::newRow("NVX-6000 channel 0") << 1 << 8 << 0;
    QTest::newRow("NVX-4000 channel 3") << 4 << 4 << 3;
    QTest::newRow("NVX-2000 channel 1") << 3 << 2 << 1;
}

void TestReplyFields::channelReplyTouchesOnlyItsChannel()
{
    QFETCH(int, model);
    QFETCH(int, slotCount);
    QFETCH(int, channel);
    ProgrammInfo.DeviceModel = model;

    PollRig rig;
    QVERIFY(rig.Opened());
    MarkChannelFields(rig.module);
    PollDevice device(slotCount);
    // Up to and including the channel's own request: 'd' G0 ... 'd' G<channel>.
    const int answers = 2 * channel + 2;
    device.AnswerOnly(answers);
    rig.AnswerWith(device);
    ChannelFields before;
    int ledsBefore[3] = {};
    // Takes the snapshot when the channel's own request reaches the device. For channel 3 it
    // already holds what the replies for channels 0 to 2 and the status replies changed, so any
    // later difference comes from the one reply under test.
    QObject::connect(&rig.peer, &PtyPeer::RequestReceived, [&](const QByteArray& request) {
        if (request == Request('G', channel)) {
            before = ChannelFieldsOf(rig.module);
            ledsBefore[0] = rig.module.LedRedMask;
            ledsBefore[1] = rig.module.LedGreenMask;
            ledsBefore[2] = rig.module.LedOutFlags;
        }
    });
    rig.StartPolling(TxChannelCycle);

    QTRY_COMPARE(rig.peer.Requests().size(), answers + 1);
    QCOMPARE(rig.owner.refreshes, answers);
    const QByteArray reply = device.ChannelReply(channel);
    // Each channel reply opens with the states of all slots, not just its own. Entries past the
    // slot count stay 0, as MarkChannelFields leaves ChnState alone.
    for (int i = 0; i < MaxChannels; ++i)
        QCOMPARE(rig.module.ChnState[i], i < slotCount ? At(reply, i) : 0);
    ChannelFields expected = before;
    // The four values of the requested channel follow the state bytes: bytes 8 to 11 with eight
    // slots, 4 to 7 with four. All other entries must equal the snapshot.
    expected.gain[channel] = At(reply, slotCount);
    expected.mode[channel] = At(reply, slotCount + 1);
    expected.error[channel] = At(reply, slotCount + 2);
    expected.signal[channel] = At(reply, slotCount + 3);
    QVERIFY(ChannelFieldsOf(rig.module) == expected);
    // These fields exist once for the device, not per channel. Byte slotCount + 6 is not compared
    // here.
    QCOMPARE(rig.module.AnalogOut, At(reply, slotCount + 4));
    QCOMPARE(rig.module.DevState, At(reply, slotCount + 5));
    QCOMPARE(rig.module.PartnerCode, At(reply, slotCount + 7));
    // The LED fields come from status replies alone, so a channel reply must leave them as they
    // were.
    QCOMPARE(rig.module.LedRedMask, ledsBefore[0]);
    QCOMPARE(rig.module.LedGreenMask, ledsBefore[1]);
    QCOMPARE(rig.module.LedOutFlags, ledsBefore[2]);
}

void TestReplyFields::pulseReply_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<bool>("pulseCtrl");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("cmdCount");
    QTest::addColumn<int>("lastCmd");
    QTest::addColumn<int>("pulseMode");
    QTest::addColumn<int>("pulseState");
    // The count is two bytes, high byte first: 01 2C is 1 * 256 + 44 = 300. FF, 02 and 06 then
    // give the command, mode and state.
    const QByteArray example = QByteArray::fromHex("012CFF0206");
    QTest::newRow("NVX-4000") << 4 << 4 << false << example << 300 << 255 << 2 << 6;
    QTest::newRow("NVX-2000 with pulse control") << 3 << 2 << true << example << 300 << 255 << 2 << 6;
    // The top values show that count and mode are read unsigned: 65535 and 128, not -1 and -128.
    QTest::newRow("NVX-3000 highest count")
        << 5 << 4 << false << QByteArray::fromHex("FFFF008001") << 65535 << 0 << 128 << 1;
}

void TestReplyFields::pulseReply()
{
    QFETCH(int, model);
    QFETCH(int, slotCount);
    QFETCH(bool, pulseCtrl);
    QFETCH(QByteArray, reply);
    QFETCH(int, cmdCount);
    QFETCH(int, lastCmd);
    QFETCH(int, pulseMode);
    QFETCH(int, pulseState);
    ProgrammInfo.DeviceModel = model;
    ProgrammInfo.PulseCtrlAvailable = pulseCtrl;

    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(slotCount);
    device.pulse = reply;
    // One pass, whose last request is 'g'.
    const int passLength = 2 * slotCount + 2;
    // Two requests per slot plus the closing d g: 6 answers with two slots, 10 with four.
    device.AnswerOnly(passLength);
    rig.AnswerWith(device);
    rig.StartPolling(TxChannelCycle);

    QTRY_COMPARE(rig.peer.Requests().size(), passLength + 1);
    QCOMPARE(Script(rig.peer.Requests()[passLength - 1]), QStringLiteral("g"));
    QCOMPARE(rig.module.CmdCount, cmdCount);
    QCOMPARE(rig.module.LastCmd, lastCmd);
    QCOMPARE(rig.module.PulseMode, pulseMode);
    QCOMPARE(rig.module.PulseState, pulseState);
}

QTEST_GUILESS_MAIN(TestReplyFields)
#include "tst_poll_reply_fields.moc"
