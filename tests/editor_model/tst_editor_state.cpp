/*
 * Tests the path of setup data between the device image and the editor: CopySetupsFromImage fills
 * global editor variables, LoadWorkSetupFrom and StoreWorkSetupInto move one setup through the
 * work table, and CommitSetupsToImage writes everything back. Because those variables outlive a
 * single test, each test that reads them starts with a copy-in from a module of its own. Most
 * checks compare raw bytes before and after a step, so a write to a wrong address is noticed as
 * well as a missing one.
 */
#include "editor/editor_state.h"

#include "device/trqmodule.h"

#include <QTest>
#include <cstring>

namespace {

// Both ends are included. The bytes are copied, so the result is a snapshot that later changes to
// the module do not affect.
QByteArray ImageBytes(const CTRQBaseModule& module, int first, int last)
{
    return QByteArray(reinterpret_cast<const char*>(module.Eeprom + first), last - first + 1);
}

// A setup area where every byte differs: byte a holds a & 0xFF.
void FillSetupArea(CTRQBaseModule& module)
{
    // Address 291 gets 291 * 7 + 3 = 2040, stored as 0xF8. As 7 is odd, no value repeats within
    // 256 consecutive addresses, so a shifted copy cannot go unnoticed.
    for (int a = 288; a < EepromLayout::Size; ++a)
        module.Eeprom[a] = static_cast<unsigned char>(a * 7 + 3);
}

} // namespace

// Copy-in from the image with its bounds, the work table and the commit back
// into the image.
class TestEditorState : public QObject {
    Q_OBJECT
private slots:
    void copyInClamps_data();
    void copyInClamps();
    void copyInTakesEverySetup();
    void workTableMovesModeAndGainOnly();
    void commitWritesSetupsAndDeviceValuesOnly();
    void commitOfUntouchedCopyChangesNothing_data();
    void commitOfUntouchedCopyChangesNothing();
    void noLevelsStoreTheByteAsRead();
    void editableChannelCount_data();
    void editableChannelCount();
};

void TestEditorState::copyInClamps_data()
{
    QTest::addColumn<int>("autoByte");
    QTest::addColumn<int>("manualByte");
    QTest::addColumn<int>("boostByte");
    QTest::addColumn<int>("delayByte");
    QTest::addColumn<int>("autoLevels");
    QTest::addColumn<int>("manualLevels");
    QTest::addColumn<int>("boost");
    QTest::addColumn<int>("delay");
    // The counts are cut to 8 automatic and 4 manual levels. Level 0x0B is manual level 3, the
    // last of four, and delay index 20 is the highest one kept.
    QTest::newRow("counts above the lists") << 12 << 6 << 0x0B << 20 << 8 << 4 << 0x0B << 20;
    QTest::newRow("valid manual level with 7 automatic") << 7 << 4 << 0x0B << 3 << 7 << 4 << 0x0B << 3;
    QTest::newRow("invalid test-input level") << 8 << 4 << 0xFF << 200 << 8 << 4 << 0x0B << 20;
    // With two manual levels only 0x08 and 0x09 exist, so 0x0A falls back to 0x09.
    QTest::newRow("4 and 2 levels, manual 2 invalid") << 4 << 2 << 0x0A << 0 << 4 << 2 << 0x09 << 0;
    // Without levels there is nothing to clamp to, so the level byte is kept, while delay 21 is
    // still cut to 20.
    QTest::newRow("no levels") << 0 << 0 << 0x0B << 21 << 0 << 0 << 0x0B << 20;
}

void TestEditorState::copyInClamps()
{
    QFETCH(int, autoByte);
    QFETCH(int, manualByte);
    QFETCH(int, boostByte);
    QFETCH(int, delayByte);
    CTRQBaseModule module(nullptr);
    module.Eeprom[EepromLayout::NumAutoLevels] = static_cast<unsigned char>(autoByte);
    module.Eeprom[EepromLayout::NumManualLevels] = static_cast<unsigned char>(manualByte);
    module.Eeprom[EepromLayout::BoostLevel] = static_cast<unsigned char>(boostByte);
    module.Eeprom[EepromLayout::DelayIndex] = static_cast<unsigned char>(delayByte);
    CopySetupsFromImage(module, 4);
    QTEST(AutoLevelCount, "autoLevels");
    QTEST(ManualLevelCount, "manualLevels");
    QTEST(EditorBoostLevel, "boost");
    QTEST(EditorDelayIndex, "delay");
    QCOMPARE(EditorChannelCount, 4);
}

void TestEditorState::copyInTakesEverySetup()
{
    CTRQBaseModule module(nullptr);
    FillSetupArea(module);
    CopySetupsFromImage(module, 8);
    // The records are compared as raw memory, which works because a record is 25 bytes without
    // padding: eight channels of three bytes and one flags byte. Eight records fill addresses 291
    // to 490.
    QByteArray copied(reinterpret_cast<const char*>(SetupRecords), sizeof SetupRecords);
    QCOMPARE(copied, ImageBytes(module, 291, 490));
}

void TestEditorState::workTableMovesModeAndGainOnly()
{
    CTRQBaseModule module(nullptr);
    FillSetupArea(module);
    CopySetupsFromImage(module, 8);
    const QByteArray before(reinterpret_cast<const char*>(SetupRecords), sizeof SetupRecords);

    LoadWorkSetupFrom(5);
    for (int c = 0; c < SetupChannelCount; ++c) {
        // Setup 5 begins 5 * 25 = 125 bytes into the area, and each channel takes three bytes:
        // mode, gain, spare.
        QCOMPARE(WorkChannels[c].ChannelMode, module.Eeprom[291 + 125 + 3 * c]);
        QCOMPARE(WorkChannels[c].ManualGain, module.Eeprom[291 + 125 + 3 * c + 1]);
        // The 0x33 in the spare byte must not arrive in the records.
        WorkChannels[c] = {0x11, 0x22, 0x33};
    }
    // Storing into a setup other than the loaded one shows that the target comes from the
    // argument.
    StoreWorkSetupInto(2);
    const QByteArray after(reinterpret_cast<const char*>(SetupRecords), sizeof SetupRecords);
    for (int i = 0; i < after.size(); ++i) {
        const int setup = i / 25;
        const int field = i % 25;
        // Field 24 is the flags byte and every third channel byte is the spare. In setup 2, byte
        // 50 becomes 0x11, byte 51 becomes 0x22, and bytes 52 and 74 keep their values.
        const bool modeOrGain = setup == 2 && field < 24 && field % 3 != 2;
        const char expected = modeOrGain ? (field % 3 == 0 ? 0x11 : 0x22) : before[i];
        QVERIFY2(after[i] == expected, qPrintable(QString("record byte %1").arg(i)));
    }
}

void TestEditorState::commitWritesSetupsAndDeviceValuesOnly()
{
    CTRQBaseModule module(nullptr);
    FillSetupArea(module);
    CopySetupsFromImage(module, 8);
    const QByteArray before = ImageBytes(module, 0, 511);
    // The commit below names the same setup, because it also stores the work table into that setup
    // before the image is written.
    LoadWorkSetupFrom(7);
    WorkChannels[1].ChannelMode = 0x2A;
    WorkChannels[1].ManualGain = 99;
    SetupRecords[0].SetupFlags = 0x55;
    EditorBoostLevel = 0x109; // only the low byte is stored
    EditorDelayIndex = 17;

    CommitSetupsToImage(module, 7);
    const QByteArray after = ImageBytes(module, 0, 511);
    QList<int> changed;
    for (int a = 0; a < 512; ++a)
        if (after[a] != before[a])
            changed << a;
    QList<int> expected;
    // A written value that happens to equal the filler byte leaves no visible change, so such an
    // address is dropped from the expectation. The comparisons below check the written values
    // themselves.
    for (int a : {291 + 24, 291 + 175 + 3, 291 + 175 + 4, 491, 492})
        if (before[a] != after[a])
            expected << a;
    QCOMPARE(changed, expected);
    QCOMPARE(int(module.Eeprom[291 + 24]), 0x55);
    QCOMPARE(int(module.Eeprom[466 + 3]), 0x2A);
    QCOMPARE(int(module.Eeprom[466 + 4]), 99);
    QCOMPARE(int(module.Eeprom[491]), 0x09);
    QCOMPARE(int(module.Eeprom[492]), 17);
}

void TestEditorState::commitOfUntouchedCopyChangesNothing_data()
{
    QTest::addColumn<int>("autoLevels");
    QTest::addColumn<int>("manualLevels");
    QTest::addColumn<int>("boost");
    QTest::newRow("8/4 manual 3") << 8 << 4 << 0x0B;
    // A manual level is stored as 8 plus its index even when there are fewer than eight automatic
    // levels, so 0x0B stays valid here.
    QTest::newRow("7/4 manual 3") << 7 << 4 << 0x0B;
    QTest::newRow("4/2 manual 1") << 4 << 2 << 0x09;
    QTest::newRow("2/0 automatic 1") << 2 << 0 << 0x01;
}

void TestEditorState::commitOfUntouchedCopyChangesNothing()
{
    QFETCH(int, autoLevels);
    QFETCH(int, manualLevels);
    QFETCH(int, boost);
    CTRQBaseModule module(nullptr);
    FillSetupArea(module);
    // These bytes must be set after the fill and before the snapshot. The filler leaves 0x70 and
    // 119 in 491 and 492, which copy-in would clamp, and the commit would then change the image.
    module.Eeprom[20] = static_cast<unsigned char>(autoLevels);
    module.Eeprom[21] = static_cast<unsigned char>(manualLevels);
    module.Eeprom[491] = static_cast<unsigned char>(boost);
    module.Eeprom[492] = 20;
    const QByteArray before = ImageBytes(module, 0, 511);
    CopySetupsFromImage(module, 8);
    // Without this load the commit would write whatever an earlier test left in the work table
    // into setup 3.
    LoadWorkSetupFrom(3);
    CommitSetupsToImage(module, 3);
    QCOMPARE(ImageBytes(module, 0, 511), before);
}

void TestEditorState::noLevelsStoreTheByteAsRead()
{
    CTRQBaseModule module(nullptr);
    // With both counts at zero no level is valid, yet the stored byte must survive the round trip
    // unchanged.
    module.Eeprom[20] = 0;
    module.Eeprom[21] = 0;
    module.Eeprom[491] = 0x0B;
    CopySetupsFromImage(module, 2);
    LoadWorkSetupFrom(0);
    CommitSetupsToImage(module, 0);
    QCOMPARE(int(module.Eeprom[491]), 0x0B);
}

void TestEditorState::editableChannelCount_data()
{
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("editable");
    QTest::newRow("none") << 0 << 0;
    // Reported counts are limited to the range 0 to 8, the number of channels a record can hold.
    QTest::newRow("negative") << -3 << 0;
    QTest::newRow("four") << 4 << 4;
    QTest::newRow("eight") << 8 << 8;
    QTest::newRow("255") << 255 << 8;
}

void TestEditorState::editableChannelCount()
{
    QFETCH(int, reported);
    QTEST(EditableChannelCount(reported), "editable");
}

// Only plain data is tested, so no application object is created.
QTEST_APPLESS_MAIN(TestEditorState)
#include "tst_editor_state.moc"
