/*
 * Tests the functions that read and change single setup bytes, mostly as tables of input byte and
 * expected result. Mode bytes carry the level in bits 0 to 2, manual in bit 3, dark switching in
 * bit 4, off in bit 5 and test-input switching in bit 6; bit 7 has to pass through untouched.
 * Flags bytes carry protection in bit 0 and the test-input function above it. The device-wide
 * level uses one number range for automatic and manual levels. The functions take their data as
 * arguments, so the tests need no device and no set-up order.
 */
#include "editor/setup_record.h"

#include <QTest>

// The meaning of a setup's bytes: the channel mode, the test-input function
// in the flags byte and the device-wide test-input level.
class TestSetupRecord : public QObject {
    Q_OBJECT
private slots:
    void shownMode_data();
    void shownMode();
    void modeForEntry_data();
    void modeForEntry();
    void copyToAllKeepsOtherBits();
    void testInputFunction_data();
    void testInputFunction();
    void writeTestInputFunction_data();
    void writeTestInputFunction();
    void factoryTestFunction_data();
    void factoryTestFunction();
    void boostLevelPositions_data();
    void boostLevelPositions();
    void boostLevelClamp_data();
    void boostLevelClamp();
};

void TestSetupRecord::shownMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("entry");
    QTest::newRow("automatic level 5") << 0x05 << int(ModeEntryAutomatic);
    QTest::newRow("manual") << 0x0A << int(ModeEntryManual);
    // 0x2B has both the off bit 0x20 and the manual bit 0x08 set; off is tested first.
    QTest::newRow("off wins over manual") << 0x2B << int(ModeEntryOff);
    QTest::newRow("bit 7 and dark do not matter") << 0xD0 << int(ModeEntryAutomatic);
}

void TestSetupRecord::shownMode()
{
    QFETCH(int, mode);
    QFETCH(int, entry);
    QCOMPARE(int(ShownChannelMode(static_cast<unsigned char>(mode))), entry);
}

void TestSetupRecord::modeForEntry_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("autoLevels");
    QTest::addColumn<int>("manualLevels");
    QTest::addColumn<int>("expected");
    // Choosing off sets 0x20 and clears the three level bits but leaves the rest alone: 0xD5 loses
    // level 5 and becomes 0xD0, then 0xF0.
    QTest::newRow("off clears the level") << 0x23 << int(ModeEntryOff) << 8 << 4 << 0x20;
    QTest::newRow("off keeps the manual flag") << 0x2B << int(ModeEntryOff) << 8 << 4 << 0x28;
    QTest::newRow("off keeps dark, test input, bit 7") << 0xD5 << int(ModeEntryOff) << 8 << 4 << 0xF0;
    // A level beyond the available count becomes 0 rather than the highest one: 0x0D is manual
    // level 5, which does not exist among four.
    QTest::newRow("manual level 5 of 4 becomes 0") << 0x0D << int(ModeEntryManual) << 8 << 4 << 0x08;
    QTest::newRow("manual level 3 of 4 stays") << 0x0B << int(ModeEntryManual) << 8 << 4 << 0x0B;
    QTest::newRow("manual without levels") << 0x02 << int(ModeEntryManual) << 8 << 0 << 0x08;
    QTest::newRow("automatic level 6 of 4 becomes 0") << 0x06 << int(ModeEntryAutomatic) << 4 << 4 << 0x00;
    // Automatic clears both the off and the manual bit, so 0xBB becomes 0x93; level 3 is valid
    // among eight and stays.
    QTest::newRow("automatic from off manual") << 0xBB << int(ModeEntryAutomatic) << 8 << 4 << 0x93;
    QTest::newRow("manual from off keeps dark") << 0x30 << int(ModeEntryManual) << 8 << 4 << 0x18;
}

void TestSetupRecord::modeForEntry()
{
    QFETCH(int, mode);
    QFETCH(int, entry);
    QFETCH(int, autoLevels);
    QFETCH(int, manualLevels);
    QFETCH(int, expected);
    QCOMPARE(int(ModeForEntry(static_cast<unsigned char>(mode), TChannelModeEntry(entry), autoLevels, manualLevels)),
             expected);
}

void TestSetupRecord::copyToAllKeepsOtherBits()
{
    TSetupChannel channels[SetupChannelCount];
    // Each channel gets its own level, gain and spare, while the bits 0xD0 are common to all, so
    // it shows which parts are copied and which are kept.
    for (int c = 0; c < SetupChannelCount; ++c)
        channels[c] = {static_cast<unsigned char>(0xD0 | c), static_cast<unsigned char>(10 * c),
                       static_cast<unsigned char>(0xA0 + c)};
    channels[3].ChannelMode = 0x2A;
    // ModeAndLevel covers off, manual and the level, together 0x2F. Channels at 0xD0 to 0xD7 keep
    // 0xD0 and take 0x2A from channel 3, which gives 0xFA.
    CopyModeBitsToAll(channels, 3, ApplyMask::ModeAndLevel);
    CopyGainToAll(channels, 3);
    for (int c = 0; c < SetupChannelCount; ++c) {
        const unsigned char expected = c == 3 ? 0x2A : 0xFA;
        QCOMPARE(int(channels[c].ChannelMode), int(expected));
        QCOMPARE(int(channels[c].ManualGain), 30);
        QCOMPARE(int(channels[c].ChannelSpare), 0xA0 + c);
    }
    // Channel 0 now holds 0xFA. Only its dark bit 0x10 is carried over, so channel 3 goes from
    // 0x2A to 0x3A and does not receive bits 6 and 7.
    CopyModeBitsToAll(channels, 0, ApplyMask::Switching);
    QCOMPARE(int(channels[3].ChannelMode), 0x3A);
}

void TestSetupRecord::testInputFunction_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("pulse");
    QTest::addColumn<int>("position");
    // With pulse control the position is the two-bit number in bits 1 and 2. 0x09 gives 0 because
    // its set bits lie on either side of them. Without pulse control bit 1 alone is the position.
    QTest::newRow("pulse: pulse controlling") << 0x07 << true << 3;
    QTest::newRow("pulse: bit 3 is not read") << 0x09 << true << 0;
    QTest::newRow("pulse: test function") << 0xF2 << true << 1;
    QTest::newRow("one bit: test function") << 0x02 << false << 1;
    QTest::newRow("one bit: level switching") << 0xFD << false << 0;
}

void TestSetupRecord::testInputFunction()
{
    QFETCH(int, flags);
    QFETCH(bool, pulse);
    QFETCH(int, position);
    QCOMPARE(TestInputFunctionPosition(static_cast<unsigned char>(flags), pulse), position);
}

void TestSetupRecord::writeTestInputFunction_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("pulse");
    QTest::addColumn<int>("expected");
    QTest::newRow("one bit: entry 0 on 0x03") << 0x03 << 0 << false << 0x01;
    QTest::newRow("one bit: entry 1 on 0x00") << 0x00 << 1 << false << 0x02;
    QTest::newRow("one bit: other bits stay") << 0xFD << 1 << false << 0xFF;
    // Writing with pulse control also clears bit 3, although reading ignores it: 0x0F with entry 3
    // becomes 0x07. The one-bit form changes bit 1 only, so 0xFD becomes 0xFF with bit 3 still
    // set.
    QTest::newRow("pulse: entry 3 on 0x0F") << 0x0F << 3 << true << 0x07;
    QTest::newRow("pulse: entry 0 on 0xF3") << 0xF3 << 0 << true << 0xF1;
    QTest::newRow("pulse: entry 2 keeps protection") << 0x01 << 2 << true << 0x05;
}

void TestSetupRecord::writeTestInputFunction()
{
    QFETCH(int, flags);
    QFETCH(int, position);
    QFETCH(bool, pulse);
    QFETCH(int, expected);
    QCOMPARE(int(WithTestInputFunction(static_cast<unsigned char>(flags), position, pulse)), expected);
}

void TestSetupRecord::factoryTestFunction_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("pulse");
    QTest::addColumn<int>("expected");
    // The test function is entry 1 in both forms. With pulse control 0x05 becomes 0x03, since bit
    // 2 belongs to the function number; in the one-bit form bit 2 is left alone and the result is
    // 0x07.
    QTest::newRow("pulse") << 0x05 << true << 0x03;
    QTest::newRow("one bit") << 0x05 << false << 0x07;
    QTest::newRow("pulse keeps high bits") << 0xFF << true << 0xF3;
}

void TestSetupRecord::factoryTestFunction()
{
    QFETCH(int, flags);
    QFETCH(bool, pulse);
    QFETCH(int, expected);
    QCOMPARE(int(WithFactoryTestFunction(static_cast<unsigned char>(flags), pulse)), expected);
}

void TestSetupRecord::boostLevelPositions_data()
{
    QTest::addColumn<int>("autoLevels");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("value");
    // The selection list shows automatic levels first and manual ones directly after them, but
    // stored manual values start at 8 regardless. With three automatic levels, position 4 is the
    // second manual level and is stored as 8 + (4 - 3) = 9.
    QTest::newRow("8 auto: position 7") << 8 << 7 << 7;
    QTest::newRow("8 auto: position 8") << 8 << 8 << 8;
    QTest::newRow("8 auto: position 11") << 8 << 11 << 11;
    QTest::newRow("3 auto: position 3") << 3 << 3 << 8;
    QTest::newRow("3 auto: position 4") << 3 << 4 << 9;
    QTest::newRow("0 auto: position 0") << 0 << 0 << 8;
}

void TestSetupRecord::boostLevelPositions()
{
    QFETCH(int, autoLevels);
    QFETCH(int, position);
    QFETCH(int, value);
    QCOMPARE(BoostLevelFromPosition(position, autoLevels), value);
    // The two conversions must be inverses, otherwise a stored level would be shown as a different
    // entry.
    QCOMPARE(BoostLevelPosition(value, autoLevels), position);
}

void TestSetupRecord::boostLevelClamp_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("autoLevels");
    QTest::addColumn<int>("manualLevels");
    QTest::addColumn<int>("expected");
    QTest::newRow("8/4: manual 3 stays") << 0x0B << 8 << 4 << 0x0B;
    QTest::newRow("7/4: manual 3 stays") << 0x0B << 7 << 4 << 0x0B;
    QTest::newRow("7/4: automatic 6 stays") << 0x06 << 7 << 4 << 0x06;
    // An invalid value becomes the last entry of the combined list: the highest manual level, or
    // the highest automatic one where no manual levels exist. Index 7 is one past seven automatic
    // levels, so it turns into manual level 3, stored as 0x0B.
    QTest::newRow("7/4: automatic 7 is no level") << 0x07 << 7 << 4 << 0x0B;
    QTest::newRow("4/2: manual 1 stays") << 0x09 << 4 << 2 << 0x09;
    QTest::newRow("4/2: manual 2 is no level") << 0x0A << 4 << 2 << 0x09;
    QTest::newRow("4/2: automatic 3 stays") << 0x03 << 4 << 2 << 0x03;
    QTest::newRow("8/4: 0xFF becomes 11") << 0xFF << 8 << 4 << 0x0B;
    QTest::newRow("8/4: 0x0C becomes 11") << 0x0C << 8 << 4 << 0x0B;
    QTest::newRow("3/0: manual byte becomes automatic 2") << 0x08 << 3 << 0 << 0x02;
    QTest::newRow("0/2: automatic byte becomes manual 1") << 0x00 << 0 << 2 << 0x09;
    // With an empty list there is no replacement, so even 0xFF is returned as it came.
    QTest::newRow("no levels: byte kept") << 0xFF << 0 << 0 << 0xFF;
    QTest::newRow("no levels: zero kept") << 0x00 << 0 << 0 << 0x00;
}

void TestSetupRecord::boostLevelClamp()
{
    QFETCH(int, stored);
    QFETCH(int, autoLevels);
    QFETCH(int, manualLevels);
    QFETCH(int, expected);
    QCOMPARE(ClampBoostLevel(stored, autoLevels, manualLevels), expected);
}

QTEST_APPLESS_MAIN(TestSetupRecord)
#include "tst_setup_record.moc"
