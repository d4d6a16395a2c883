/*
 * Checks how the module object addresses its in-memory EEPROM image, working on the bytes
 * directly, with no port open. Each test builds a fresh CTRQBaseModule without an owner, whose
 * image starts as 0xFF throughout, writes known bytes into it and calls one method or a put/get
 * pair. The data tables give addresses as plain numbers, so a wrong layout constant shows up as a
 * failure instead of moving test and code together. Refused arguments are tested beside valid
 * ones, mostly at the first value outside the range.
 */
#include "device/trqmodule.h"

#include <QTest>

#include <cstring>

namespace {

// Both ends are inclusive, hence the + 1 in the length. Nothing is clipped, so callers must stay
// within 0 to 511.
void Fill(CTRQBaseModule& module, int first, int last, unsigned char value)
{
    std::memset(module.Eeprom + first, value, last - first + 1);
}

// An empty array copies zero bytes and leaves the image as it was; the rows without data rely on
// that.
void Place(CTRQBaseModule& module, int address, const QByteArray& bytes)
{
    std::memcpy(module.Eeprom + address, bytes.constData(), bytes.size());
}

QByteArray Image(const CTRQBaseModule& module)
{
    // The length is passed explicitly because the image may hold zero bytes, which would otherwise
    // end the copy early.
    return QByteArray(reinterpret_cast<const char*>(module.Eeprom), EepromLayout::Size);
}

// Ascending bytes make a shifted, shortened or reversed copy visible. With 25 bytes, Record(0x10)
// runs from 0x10 to 0x28.
QByteArray Record(unsigned char seed)
{
    QByteArray record(EepromLayout::SetupRecordSize, '\0');
    for (int i = 0; i < record.size(); ++i)
        record[i] = static_cast<char>(seed + i);
    return record;
}

} // namespace

// Level names, setup records and the setup checksum of the EEPROM image.
class TestEepromImage : public QObject {
    Q_OBJECT
private slots:
    void crc16_data();
    void crc16();
    void crc16IgnoresBytesOutsideItsRange();

    void levelName_data();
    void levelName();

    void putSetupRecordChangesExactlyItsBytes_data();
    void putSetupRecordChangesExactlyItsBytes();
    void getSetupRecordAfterConnect();
    void setupNumberOutOfRangeTouchesNothing_data();
    void setupNumberOutOfRangeTouchesNothing();
};

void TestEepromImage::crc16_data()
{
    QTest::addColumn<int>("fill");        // value of every image byte first
    QTest::addColumn<QByteArray>("data"); // then placed at 291
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<unsigned>("expected");

    // 291 to 498 are 208 bytes, more than the records need: record 7 ends at 291 + 7 * 25 + 24 =
    // 490. The remaining eight bytes are part of the sum too.
    QTest::newRow("setup area after reset") << 0xFF << QByteArray() << 291 << 498 << 0xDBB4u;
    QTest::newRow("setup area all zero") << 0x00 << QByteArray() << 291 << 498 << 0x80FEu;
    QTest::newRow("check digits") << 0xFF << QByteArray("123456789") << 291 << 299 << 0x9ECFu;
    QTest::newRow("abc") << 0x00 << QByteArray("abc") << 291 << 293 << 0xEEDBu;
    // A range needs at least two bytes, so first equal to last is refused. A refusal returns 0,
    // which a caller can't tell from a checksum that happens to be 0.
    QTest::newRow("one byte refused") << 0x12 << QByteArray() << 300 << 300 << 0u;
    // 512 is one past the last index, the smallest value of last that must be refused.
    QTest::newRow("last past the image") << 0xFF << QByteArray() << 0 << 512 << 0u;
    QTest::newRow("first negative") << 0xFF << QByteArray() << -1 << 10 << 0u;
    QTest::newRow("first past the image") << 0xFF << QByteArray() << 512 << 600 << 0u;
    QTest::newRow("reversed") << 0xFF << QByteArray() << 498 << 291 << 0u;
}

void TestEepromImage::crc16()
{
    QFETCH(int, fill);
    QFETCH(QByteArray, data);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(unsigned, expected);

    CTRQBaseModule module(nullptr);
    Fill(module, 0, EepromLayout::Size - 1, static_cast<unsigned char>(fill));
    // The order matters: the fill covers the whole image and would wipe the data if it came
    // second.
    Place(module, EepromLayout::UserSetups, data);
    QCOMPARE(module.Crc16(first, last), expected);
}

void TestEepromImage::crc16IgnoresBytesOutsideItsRange()
{
    CTRQBaseModule module(nullptr);
    // The stored checksum itself (499, 500) and the areas around the setups.
    Fill(module, 0, 290, 0x00);
    Fill(module, 499, 511, 0x00);
    // Same value as the "setup area after reset" row: 291 to 498 still hold 0xFF from
    // construction, so zeros on either side must not change the sum.
    QCOMPARE(module.Crc16(EepromLayout::CrcFirst, EepromLayout::CrcLast), 0xDBB4u);
}

void TestEepromImage::levelName_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("address");     // where the two bytes are placed
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");

    // Automatic level names lie 16 bytes apart from 44 on: level 7 is at 44 + 7 * 16 = 156.
    QTest::newRow("auto 0") << false << 0 << 44 << QByteArray("A1") << QByteArray("A1");
    QTest::newRow("auto 7") << false << 7 << 156 << QByteArray("Z8") << QByteArray("Z8");
    // 44 + 8 * 16 = 172 is where the name of manual level 0 lies. Without the range check this
    // call would return a manual name instead of an empty one.
    QTest::newRow("auto 8 has no name") << false << 8 << 172 << QByteArray("XY") << QByteArray();
    QTest::newRow("auto -1 has no name") << false << -1 << 28 << QByteArray("XY") << QByteArray();
    QTest::newRow("auto far out") << false << 100000 << 44 << QByteArray("A1") << QByteArray();
    // Manual level names use the same spacing from 172 on: level 3 is at 172 + 3 * 16 = 220.
    QTest::newRow("manual 0") << true << 0 << 172 << QByteArray("M1") << QByteArray("M1");
    // The explicit length keeps the zero byte in the array, so it really overwrites the 0xFF in
    // the second position.
    QTest::newRow("manual 2 one letter") << true << 2 << 204 << QByteArray("L\0", 2) << QByteArray("L");
    QTest::newRow("manual 3") << true << 3 << 220 << QByteArray("M4") << QByteArray("M4");
    QTest::newRow("manual 4 has no name") << true << 4 << 236 << QByteArray("XY") << QByteArray();
    QTest::newRow("manual -1 has no name") << true << -1 << 156 << QByteArray("XY") << QByteArray();
    // A zero in the first place ends the name, so the Q behind it must not appear.
    QTest::newRow("zero first byte") << false << 3 << 92 << QByteArray("\0Q", 2) << QByteArray();
    QTest::newRow("image after reset") << true << 1 << 0 << QByteArray() << QByteArray("\xFF\xFF");
    QTest::newRow("high bytes unfiltered") << false << 2 << 76 << QByteArray("\xE4\x01") << QByteArray("\xE4\x01");
}

void TestEepromImage::levelName()
{
    QFETCH(bool, manual);
    QFETCH(int, level);
    QFETCH(int, address);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);

    CTRQBaseModule module(nullptr);
    Place(module, address, bytes);
    char text[8];
    // A non-zero filler, so an empty result proves that the method wrote the terminator itself,
    // for refused levels as well.
    std::memset(text, '#', sizeof text);
    if (manual)
        module.GetManualLevelName(level, text);
    else
        module.GetAutoLevelName(level, text);
    QCOMPARE(QByteArray(text), expected);
}

void TestEepromImage::putSetupRecordChangesExactlyItsBytes_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("first");
    // Records follow each other without gaps: setup 3 starts at 291 + 3 * 25 = 366.
    for (int setup = 0; setup < EepromLayout::SetupCount; ++setup)
        QTest::addRow("setup %d", setup) << setup << 291 + 25 * setup;
}

void TestEepromImage::putSetupRecordChangesExactlyItsBytes()
{
    QFETCH(int, setup);
    QFETCH(int, first);

    CTRQBaseModule module(nullptr);
    const QByteArray record = Record(0x10);
    module.PutSetupRecord(setup, reinterpret_cast<const unsigned char*>(record.constData()));

    QByteArray expected(EepromLayout::Size, '\xFF');
    // The replacement has the same length, so the size stays put. Comparing the whole image then
    // checks the record and its untouched neighbours at once.
    expected.replace(first, record.size(), record);
    QCOMPARE(Image(module), expected);

    unsigned char back[EepromLayout::SetupRecordSize] = {};
    module.GetSetupRecord(setup, back);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(back), sizeof back), record);
}

void TestEepromImage::getSetupRecordAfterConnect()
{
    // After a connect only block 36 (288..295) of the setup area has been read.
    CTRQBaseModule module(nullptr);
    // The first three bytes land on 288 to 290, before record 0. The record therefore begins with
    // 0x04 at 291, gets five bytes from the block and still has 0xFF in its other twenty.
    Place(module, 288, QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8));

    unsigned char record[EepromLayout::SetupRecordSize] = {};
    module.GetSetupRecord(0, record);
    const QByteArray expected = QByteArray("\x04\x05\x06\x07\x08", 5) + QByteArray(20, '\xFF');
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(record), sizeof record), expected);
}

void TestEepromImage::setupNumberOutOfRangeTouchesNothing_data()
{
    QTest::addColumn<int>("setup");
    QTest::newRow("-1") << -1;
    // Record 8 would cover 491 to 515, running over the stored checksum at 499 and past the end of
    // the image. Record -1 would start at 266, inside the image but before the setup area.
    QTest::newRow("8") << 8;
    QTest::newRow("9") << 9;
    QTest::newRow("far out") << 1000000;
}

void TestEepromImage::setupNumberOutOfRangeTouchesNothing()
{
    QFETCH(int, setup);

    CTRQBaseModule module(nullptr);
    const QByteArray before = Image(module);
    const QByteArray record = Record(0x40);
    module.PutSetupRecord(setup, reinterpret_cast<const unsigned char*>(record.constData()));
    QCOMPARE(Image(module), before);

    // The pattern differs from the 0xFF in the image and from the refused record, so a copy from
    // either would show.
    QByteArray destination = Record(0x70);
    module.GetSetupRecord(setup, reinterpret_cast<unsigned char*>(destination.data()));
    QCOMPARE(destination, Record(0x70));
}

QTEST_GUILESS_MAIN(TestEepromImage)
#include "tst_eeprom_image.moc"
