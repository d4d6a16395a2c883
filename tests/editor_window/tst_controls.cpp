// The value controls of the editor and the event rules they rely on: a
// program change of a radio group, check box or scroll bar runs its handler,
// one of a combo box does not.
#include "editor_fixture.h"

#include "device/programm_info.h"
#include "editor/editor_state.h"
#include "platform/widgets/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

// The work table's mode bytes, as hex, channel 1 first.
QString Modes()
{
    // Bytes appear as lower-case hex without prefix or padding, so 0x0B reads "b" and 0x10 reads
    // "10". Expected strings in the tests have to be written the same way.
    QStringList modes;
    for (const TSetupChannel& channel : WorkChannels)
        modes << QString::number(channel.ChannelMode, 16);
    return modes.join(' ');
}

// Gains are printed in decimal as the raw stored steps, ten to one unit on the page: a stored 37
// is what the gain field shows as 3.7.
QString Gains()
{
    QStringList gains;
    for (const TSetupChannel& channel : WorkChannels)
        gains << QString::number(channel.ManualGain);
    return gains.join(' ');
}

// Opens the editor with the given mode and gain bytes in setup 0.
void OpenWith(EditorFixture& f, const QList<int>& modes, int gain = 30, TEditorDevice device = TEditorDevice())
{
    // Setup 0 starts at byte 291 with three bytes per channel: mode, gain and a spare byte that is
    // left alone here. Channel 3, with c = 2, has its mode at 297 and its gain at 298. Channels
    // beyond the end of the list get mode 0, that is automatic, level 0.
    for (int c = 0; c < 8; ++c) {
        f.module.Eeprom[291 + 3 * c] = static_cast<unsigned char>(modes.value(c, 0));
        f.module.Eeprom[292 + 3 * c] = static_cast<unsigned char>(gain);
    }
    // The bytes have to be in place before opening, because opening fills the work table from
    // them.
    f.Open(device);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data only supplies the
// rows for its namesake. Every test builds its own fixture, but the tables it checks, such as
// WorkChannels, are globals, so a test must open the editor before it reads them.
class TestControls : public QObject {
    Q_OBJECT
private slots:
    void showingAPageNormalizesTheMode_data();
    void showingAPageNormalizesTheMode();
    void manualPageHoldsTheGain();
    void offChannelHidesItsGroups();
    void applyManualToAll();
    void applyLevelToAll();
    void applySwitchingAndTestInputToAll();
    void offPageKeepsTheSwitchingShown();
    void tickingApplyCopiesNothing();
    void comboProgramChangeRunsNothing();
    void manualWithoutLevels();
    void testInputLevelEntries_data();
    void testInputLevelEntries();
    void testFunctionEntries_data();
    void testFunctionEntries();
    void pulseStretchingEntry();
    void factoryValues_data();
    void factoryValues();
};

// The low three bits hold the level counted from 0, 0x08 is manual and 0x20 is off. An off channel
// loses its level but keeps the manual flag: 0x2B becomes 0x28. A level at or past the device's
// count falls back to 0: 0x0D is manual with level value 5, and with four manual levels becomes
// 0x08. The last row has a level in range, so all its bits stay, 0x80 included.
void TestControls::showingAPageNormalizesTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("autoLevels");
    QTest::addColumn<int>("shownAs");
    QTest::addColumn<int>("expected");
    QTest::newRow("off level 3") << 0x23 << 8 << 0 << 0x20;
    QTest::newRow("off manual level 3") << 0x2B << 8 << 0 << 0x28;
    QTest::newRow("manual level 5 of 4") << 0x0D << 8 << 1 << 0x08;
    QTest::newRow("automatic level 6 of 4") << 0x06 << 4 << 2 << 0x00;
    QTest::newRow("automatic dark with test input, bit 7") << 0xD3 << 8 << 2 << 0xD3;
}

void TestControls::showingAPageNormalizesTheMode()
{
    QFETCH(int, mode);
    QFETCH(int, autoLevels);
    EditorFixture f;
    TEditorDevice device;
    device.autoLevels = autoLevels;
    f.module.Eeprom[291 + 3] = static_cast<unsigned char>(mode); // channel 2
    f.Open(device);
    // Opening shows channel 1, so channel 2's byte is still as loaded until this page change
    // normalizes it.
    f.SelectPage(2);
    QTEST(f.form->rg_ChannelMode->ItemIndex(), "shownAs");
    QTEST(int(WorkChannels[1].ChannelMode), "expected");
    QCOMPARE(f.form->cb_Boost->isChecked(), (mode & 0x40) != 0);
    // Dark switching is expected only for a channel that is on and has 0x10 set. An off channel
    // does not load the group from its own byte.
    QCOMPARE(f.form->rg_SwitchMode->ItemIndex() == 1, (mode & 0x20) == 0 && (mode & 0x10) != 0);
}

void TestControls::manualPageHoldsTheGain()
{
    EditorFixture f;
    // Mode 0x09 is the manual flag with level value 1, hence the second entry, M2. The gain byte
    // 255 lies above the bar's maximum of 100.
    OpenWith(f, {0x09, 0x08}, 255);
    QCOMPARE(f.form->GainBar->value(), 100);
    QCOMPARE(f.form->ed_Gain->text(), QString("10.0"));
    // Showing the page writes the limited gain back to the work table. Channel 2 was never shown,
    // so it still holds 255 further down.
    QCOMPARE(int(WorkChannels[0].ManualGain), 100);
    QCOMPARE(f.form->cb_Level->currentIndex(), 1);
    QCOMPARE(f.form->cb_Level->currentText(), QString("Man. (2/4): M2"));
    QVERIFY(!f.form->gb_ManualGain->isHidden());

    f.form->GainBar->setValue(37);
    QCOMPARE(f.form->ed_Gain->text(), QString("3.7"));
    QCOMPARE(int(WorkChannels[0].ManualGain), 37);
    QCOMPARE(int(WorkChannels[1].ManualGain), 255);
    f.form->GainBar->setValue(0);
    QCOMPARE(f.form->ed_Gain->text(), QString("0.0"));
}

// The checks use isHidden() because it reports the widget's own state even while the window is not
// shown; isVisible() would be false for all of them then.
void TestControls::offChannelHidesItsGroups()
{
    EditorFixture f;
    OpenWith(f, {0x00, 0x20});
    f.SelectPage(2);
    for (QWidget* group : {static_cast<QWidget*>(f.form->gb_ManualGain), static_cast<QWidget*>(f.form->gb_Level),
                           static_cast<QWidget*>(f.form->gb_Boost), static_cast<QWidget*>(f.form->rg_SwitchMode)})
        QVERIFY2(group->isHidden(), qPrintable(group->objectName()));
    QCOMPARE(f.form->cb_Level->count(), 0);
    // A program change is enough here, since the radio group runs its handler for it. The handler
    // clears the off bit, 0x20 to 0x00, shows the groups again and fills the level list with the
    // eight automatic levels.
    f.form->rg_ChannelMode->SetItemIndex(2);
    QVERIFY(!f.form->gb_Level->isHidden());
    QVERIFY(!f.form->rg_SwitchMode->isHidden());
    QCOMPARE(f.form->cb_Level->count(), 8);
    QCOMPARE(int(WorkChannels[1].ChannelMode), 0x00);
}

void TestControls::applyManualToAll()
{
    EditorFixture f;
    OpenWith(f, {0x00, 0x10, 0x42, 0x03, 0x5F, 0x80, 0x27, 0x0C}, 30);
    // Set before page 4 is shown, so that the page takes up 64 and the copy can be told from the
    // 30 that all other channels hold.
    WorkChannels[3].ManualGain = 64;
    f.SelectPage(4);
    f.form->cb_apply->setChecked(true);
    f.form->rg_ChannelMode->Button(1)->click();
    // Channel 4's manual flag, cleared off bit and level 3; each keeps its
    // dark switching, test-input switching and bit 7; all take the gain.
    QCOMPARE(Modes(), QString("b 1b 4b b 5b 8b b b"));
    QCOMPARE(Gains(), QString("64 64 64 64 64 64 64 64"));
}

void TestControls::applyLevelToAll()
{
    EditorFixture f;
    // Channel 1 is the source, automatic with level 0. The others cover off with manual (0x28),
    // dark with manual (0x18) and manual with level 2 (0x0A).
    OpenWith(f, {0x00, 0x28, 0x18, 0x0A});
    f.SelectPage(1);
    f.form->cb_apply->setChecked(true);
    EditorFixture::Choose(f.form->cb_Level, 5);
    // The level carries channel 1's mode with it: 0x28 loses its off and manual bits and becomes
    // 0x05. Dark switching stays with each channel, so 0x18 becomes 0x15.
    QCOMPARE(Modes(), QString("5 5 15 5 5 5 5 5"));
}

// Each of these two controls copies its own bit alone, 0x10 for dark switching and 0x40 for
// test-input switching. Level, manual and off bits stay as they were: 0x22 becomes 0x32, then
// 0x72, and is still off.
void TestControls::applySwitchingAndTestInputToAll()
{
    EditorFixture f;
    OpenWith(f, {0x01, 0x0A, 0x22, 0x03}, 30);
    f.SelectPage(1);
    f.form->cb_apply->setChecked(true);
    f.form->rg_SwitchMode->Button(1)->click();
    QCOMPARE(Modes(), QString("11 1a 32 13 10 10 10 10"));
    f.form->cb_Boost->setChecked(true);
    QCOMPARE(Modes(), QString("51 5a 72 53 50 50 50 50"));
    // With apply unticked, the change reaches the shown channel only: channel 1 goes from 0x51 to
    // 0x11 and the other seven keep 0x40.
    f.form->cb_apply->setChecked(false);
    f.form->cb_Boost->setChecked(false);
    QCOMPARE(Modes(), QString("11 5a 72 53 50 50 50 50"));
}

void TestControls::offPageKeepsTheSwitchingShown()
{
    EditorFixture f;
    OpenWith(f, {0x10, 0x20, 0x00});
    f.SelectPage(1);
    QCOMPARE(f.form->rg_SwitchMode->ItemIndex(), 1);
    // Channel 2 is off, so its page leaves the switching group at channel 1's dark setting instead
    // of loading its own.
    f.SelectPage(2);
    QCOMPARE(f.form->rg_SwitchMode->ItemIndex(), 1);
    // Automatic selects channel 2's own light switching; with apply ticked
    // every channel takes it.
    f.form->cb_apply->setChecked(true);
    f.form->rg_ChannelMode->Button(2)->click();
    QCOMPARE(f.form->rg_SwitchMode->ItemIndex(), 0);
    // Channel 1 has lost its 0x10 too. The group moved from dark to light by program, which runs
    // its handler, and that handler copies to all channels while apply is ticked.
    QCOMPARE(Modes(), QString("0 0 0 0 0 0 0 0"));
}

void TestControls::tickingApplyCopiesNothing()
{
    EditorFixture f;
    OpenWith(f, {0x0A, 0x01, 0x02});
    const QString before = Modes();
    f.form->cb_apply->setChecked(true);
    // The page change must untick the box. Loading a page sets controls by program, and some of
    // those changes run handlers that would copy channel 2's values to every channel if apply were
    // still ticked.
    f.SelectPage(2);
    QVERIFY(!f.form->cb_apply->isChecked());
    QCOMPARE(Modes(), QString("a 1 2 0 0 0 0 0"));
    QCOMPARE(Modes(), before);
}

void TestControls::comboProgramChangeRunsNothing()
{
    EditorFixture f;
    OpenWith(f, {0x02});
    // Had the handler run, entry 6 would have turned the mode byte 0x02 into 0x06.
    f.form->cb_Level->setCurrentIndex(6);
    QCOMPARE(int(WorkChannels[0].ChannelMode), 0x02);
    f.SelectPage(0);
    f.form->cb_Delay->setCurrentIndex(9);
    f.form->cb_BoostLevel->setCurrentIndex(9);
    f.form->cb_TestFunc->setCurrentIndex(2);
    // The delay, the test-input level and the flag byte must still be what opening loaded, not the
    // entries just set. The flag byte follows the 24 channel bytes of the setup.
    QCOMPARE(EditorDelayIndex, 4);
    QCOMPARE(EditorBoostLevel, 2);
    QCOMPARE(int(SetupRecords[0].SetupFlags), f.module.Eeprom[291 + 24]);
}

void TestControls::manualWithoutLevels()
{
    EditorFixture f;
    TEditorDevice device;
    device.manualLevels = 0;
    OpenWith(f, {0x03}, 30, device);
    f.form->rg_ChannelMode->Button(1)->click();
    // Level value 3 has no entry when the device has no manual levels, so only the manual flag
    // remains.
    QCOMPARE(int(WorkChannels[0].ChannelMode), 0x08);
    QCOMPARE(f.form->cb_Level->count(), 0);
    // An empty combo box reports index -1. That must not be stored as a level, since its low three
    // bits would read as 7.
    QCOMPARE(f.form->cb_Level->currentIndex(), -1);
}

// The list shows the automatic levels first and the manual ones right after, but manual levels are
// stored from 8 upwards. With three automatic levels, entry 3 is the first manual one and is
// stored as 8 + (3 - 3) = 8, entry 4 as 9. With eight automatic levels, entry and stored value are
// equal.
void TestControls::testInputLevelEntries_data()
{
    QTest::addColumn<int>("autoLevels");
    QTest::addColumn<int>("manualLevels");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("stored");
    QTest::newRow("8/4 entry 7") << 8 << 4 << 7 << 7;
    QTest::newRow("8/4 entry 8") << 8 << 4 << 8 << 8;
    QTest::newRow("8/4 entry 11") << 8 << 4 << 11 << 11;
    QTest::newRow("3/2 entry 3") << 3 << 2 << 3 << 8;
    QTest::newRow("3/2 entry 4") << 3 << 2 << 4 << 9;
}

void TestControls::testInputLevelEntries()
{
    QFETCH(int, autoLevels);
    QFETCH(int, manualLevels);
    QFETCH(int, entry);
    EditorFixture f;
    TEditorDevice device;
    device.autoLevels = autoLevels;
    device.manualLevels = manualLevels;
    f.Open(device);
    f.SelectPage(0);
    EditorFixture::Choose(f.form->cb_BoostLevel, entry);
    QTEST(EditorBoostLevel, "stored");
    // Shown at the same entry when the General page comes again.
    f.SelectPage(1);
    f.SelectPage(0);
    QCOMPARE(f.form->cb_BoostLevel->currentIndex(), entry);
}

// One-bit devices keep the function in 0x02. Pulse devices keep it in bits 1 to 3, entry times
// two: entry 3 on 0x0F clears 0x0E, adds 0x06 and gives 0x07. Bit 0, the protection flag, and the
// upper four bits are left alone, so 0xF3 with entry 0 gives 0xF1.
void TestControls::testFunctionEntries_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("pulse");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("expected");
    QTest::newRow("one bit: entry 0 on 0x03") << 1 << false << 0x03 << 0 << 0x01;
    QTest::newRow("one bit: entry 1 on 0x00") << 1 << false << 0x00 << 1 << 0x02;
    QTest::newRow("pulse: entry 3 on 0x0F") << 3 << true << 0x0F << 3 << 0x07;
    QTest::newRow("pulse: entry 0 on 0xF3") << 4 << true << 0xF3 << 0 << 0xF1;
}

void TestControls::testFunctionEntries()
{
    QFETCH(int, model);
    QFETCH(bool, pulse);
    QFETCH(int, flags);
    QFETCH(int, entry);
    EditorFixture f;
    // A setup takes 25 bytes with the flags last, so setup 2 has its flag byte at 291 + 50 + 24 =
    // 365.
    f.module.Eeprom[291 + 25 * 2 + 24] = static_cast<unsigned char>(flags);
    TEditorDevice device;
    device.model = model;
    device.pulse = pulse;
    f.Open(device);
    f.SelectPage(0);
    // The setup is chosen first because the function is written to the selected setup.
    EditorFixture::Choose(f.form->cb_Setup, 2);
    EditorFixture::Choose(f.form->cb_TestFunc, entry);
    QTEST(int(SetupRecords[2].SetupFlags), "expected");
}

void TestControls::pulseStretchingEntry()
{
    EditorFixture f;
    f.Open();
    f.SelectPage(0);
    EditorFixture::Choose(f.form->cb_Delay, 13);
    QCOMPARE(EditorDelayIndex, 13);
}

// Both rows start from flag byte 0x05 and end on entry 1, the test function, with protection kept.
// The pulse device replaces the whole field, so 0x04 goes and the result is 0x03. The one-bit
// device only sets 0x02 and leaves 0x04, which gives 0x07.
void TestControls::factoryValues_data()
{
    QTest::addColumn<bool>("pulse");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("flags");
    QTest::newRow("pulse") << true << 4 << 0x03;
    QTest::newRow("one bit") << false << 1 << 0x07;
}

void TestControls::factoryValues()
{
    QFETCH(bool, pulse);
    QFETCH(int, model);
    EditorFixture f;
    f.module.Eeprom[291 + 25 * 3 + 24] = 0x05;
    TEditorDevice device;
    device.pulse = pulse;
    device.model = model;
    f.Open(device);
    f.SelectPage(0);
    EditorFixture::Choose(f.form->cb_Setup, 3);
    // Taken before the reset, to show that the neighbouring setup and the device-wide test-input
    // level are left alone.
    const TSetupRecord other = SetupRecords[4];
    const int boost = EditorBoostLevel;
    // The reset starts from a channel page, so that the return to the General page can be seen
    // below.
    f.SelectPage(2);
    // The handler itself: setup 3 is protected, which locks the button.
    f.form->bt_ResetClick();

    QTEST(int(SetupRecords[3].SetupFlags), "flags");
    for (int c = 0; c < 8; ++c) {
        QCOMPARE(int(SetupRecords[3].ChannelSettings[c].ChannelMode), 0);
        QCOMPARE(int(SetupRecords[3].ChannelSettings[c].ManualGain), 50);
        // The spare byte is not a factory value and must still match the module's byte.
        QCOMPARE(SetupRecords[3].ChannelSettings[c].ChannelSpare, f.module.Eeprom[291 + 75 + 3 * c + 2]);
    }
    QCOMPARE(Modes(), QString("0 0 0 0 0 0 0 0"));
    QCOMPARE(f.form->SelectedPage(), 0);
    QVERIFY(!f.form->GeneralPanel->isHidden());
    QCOMPARE(f.form->cb_TestFunc->currentIndex(), 1);
    QCOMPARE(f.form->cb_Setup->currentIndex(), 3);
    // The whole record is compared as raw bytes: eight channels of three bytes and the flag byte
    // make 25.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&SetupRecords[4]), 25),
             QByteArray(reinterpret_cast<const char*>(&other), 25));
    QCOMPARE(EditorBoostLevel, boost);
}

// The macro supplies main() with the application object that widgets need. The moc include has to
// stay in this source because a class with Q_OBJECT is defined here and not in a header.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
