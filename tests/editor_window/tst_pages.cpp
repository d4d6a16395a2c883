// The editor's pages, texts, lists and what each opening resets.
#include "editor_fixture.h"

#include "device/programm_info.h"
#include "editor/editor_state.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/shape.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Reads the entries from the box itself in list order, so that a test sees what the user is
// offered and not the global list behind it.
QStringList ComboItems(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// "1" for a lever up, "0" for a lever down, switch 1 first.
QString Levers(const TEditForm& form)
{
    // The lever's drawn position is read, not a stored switch value. Only y = 43 counts as up, so
    // a change of the drawing's layout has to be followed here.
    QString levers;
    for (const TShape* lever : form.DipLevers)
        levers += lever->y() == 43 ? QLatin1Char('1') : QLatin1Char('0');
    return levers;
}

// Leaves the form on the General page. A test that needs a channel page has to select it again
// afterwards.
void ChooseSetup(TEditForm& form, int setup)
{
    // The setup box lies on the General page.
    form.rgKanalAuswahl->SetItemIndex(0);
    EditorFixture::Choose(form.cb_Setup, setup);
}

// The rows of an open drop-down list that can be seen, wholly or in part.
struct TShownRows {
    // Rows that lie entirely outside the visible area are counted in neither field, so the two
    // need not add up to the number of entries.
    int whole = 0;
    int partly = 0;
};

// The list has to be open and laid out when this is called, because the row rectangles come from
// the live view.
TShownRows ShownRows(const QComboBox* box)
{
    const QAbstractItemView* view = box->view();
    const QRect area = view->viewport()->rect();
    TShownRows shown;
    for (int row = 0; row < box->count(); ++row) {
        // visualRect() gives viewport coordinates, the same system as the area above, so the two
        // rectangles can be compared directly.
        const QRect rect = view->visualRect(view->model()->index(row, box->modelColumn()));
        shown.whole += area.contains(rect) ? 1 : 0;
        // A row cut by the edge intersects the area without being contained in it. The second
        // condition keeps whole rows from being counted twice.
        shown.partly += area.intersects(rect) && !area.contains(rect) ? 1 : 0;
    }
    return shown;
}

} // namespace

// The tests look at the global lists and the key buffer as well as the form. These outlive a
// fixture, so each test relies on opening the editor to set them anew.
class TestPages : public QObject {
    Q_OBJECT
private slots:
    void pageListForChannelCount_data();
    void pageListForChannelCount();
    void arrowsStopAtTheEnds();
    void opensOnChannelOneOfSetupZero();
    void setupNumberAndTitle_data();
    void setupNumberAndTitle();
    void visibilityBySoftwareVersion_data();
    void visibilityBySoftwareVersion();
    void testFunctionList_data();
    void testFunctionList();
    void levelSwitchingBoxFollowsFunction_data();
    void levelSwitchingBoxFollowsFunction();
    void levelLists();
    void pulseStretchingList_data();
    void pulseStretchingList();
    void generalPageShowsDeviceValuesAndEmptiesKeys();
    void noLevelsLeaveTestInputLevelUnselected();
    void typedKeysReachTheBufferOnce();
    void dropDownLines_data();
    void dropDownLines();
    void englishTexts();
};

// Page 0 is the General page and page n belongs to channel n. The editor opens on channel 1, or on
// the General page when the device has no channels. More than eight channels still give eight
// pages, as a setup holds eight channel records.
void TestPages::pageListForChannelCount_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("openPage");
    QTest::newRow("two") << 2 << QStringList{"Allgemein", "Kanal 1", "Kanal 2"} << 1;
    QTest::newRow("none") << 0 << QStringList{"Allgemein"} << 0;
    QTest::newRow("twelve: pages for eight")
        << 12 << QStringList{"Allgemein", "Kanal 1", "Kanal 2", "Kanal 3", "Kanal 4", "Kanal 5", "Kanal 6", "Kanal 7",
                             "Kanal 8"}
        << 1;
}

void TestPages::pageListForChannelCount()
{
    QFETCH(int, channels);
    EditorFixture f;
    TEditorDevice device;
    device.channels = channels;
    f.Open(device);
    QTEST(f.form->rgKanalAuswahl->Items(), "items");
    QTEST(f.form->SelectedPage(), "openPage");
    QCOMPARE(f.form->rgKanalAuswahl->title(), QString("Kanalauswahl"));
    // Exactly one of the two panels is shown: the General panel on page 0, the editor panel on all
    // other pages.
    QCOMPARE(f.form->EditorPanel->isHidden(), f.form->SelectedPage() == 0);
    QCOMPARE(f.form->GeneralPanel->isHidden(), f.form->SelectedPage() != 0);
    // Twenty steps are more than the longest list of nine pages can take, so the selection has to
    // stop at the last entry in every row. With the General page alone it stays at 0.
    for (int i = 0; i < 20; ++i)
        f.form->btDown1Click();
    QCOMPARE(f.form->SelectedPage(), f.form->rgKanalAuswahl->ItemCount() - 1);
}

// With two channels the pages run from 0 to 2 and the editor opens on 1. One step down reaches the
// end and the next changes nothing; two steps up reach the General page and the third changes
// nothing. There is no wrapping round at either end.
void TestPages::arrowsStopAtTheEnds()
{
    EditorFixture f;
    TEditorDevice device;
    device.channels = 2;
    f.Open(device);
    f.form->btDown1->click();
    QCOMPARE(f.form->SelectedPage(), 2);
    f.form->btDown1->click();
    QCOMPARE(f.form->SelectedPage(), 2);
    f.form->btUp1->click();
    f.form->btUp1->click();
    QCOMPARE(f.form->SelectedPage(), 0);
    f.form->btUp1->click();
    QCOMPARE(f.form->SelectedPage(), 0);
    QVERIFY(!f.form->GeneralPanel->isHidden());
}

void TestPages::opensOnChannelOneOfSetupZero()
{
    EditorFixture f;
    f.Open();
    ChooseSetup(*f.form, 3);
    f.form->cb_apply->setChecked(true);
    // The same form is opened a second time. The setup choice and the apply tick from the first
    // opening must not survive, or an edit could go to a setup or to channels the user did not
    // pick.
    f.Open();
    QCOMPARE(f.form->cb_Setup->currentIndex(), 0);
    QCOMPARE(f.form->SelectedPage(), 1);
    QVERIFY(!f.form->cb_apply->isChecked());
    QVERIFY(!f.form->cb_Protect->isEnabled());
}

// The first three levers show the setup number in binary with the highest value first: 4, 2, 1.
// Setup 5 is 4 + 1, hence "101", and setup 6 is 4 + 2, hence "110". The fourth lever stays down in
// all rows, protected or not.
void TestPages::setupNumberAndTitle_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("setup");
    QTest::addColumn<bool>("protect");
    QTest::addColumn<QString>("levers");
    QTest::addColumn<QString>("title");
    QTest::newRow("German setup 5") << 0 << 5 << false << "1010" << "NVX Editor - Setup 5";
    QTest::newRow("German setup 6 protected") << 0 << 6 << true << "1100" << "NVX Editor - Setup 6 (geschützt)";
    QTest::newRow("English setup 2 protected") << 1 << 2 << true << "0100"
                                               << "NVX Programming Editor - Setup 2 (protected)";
    QTest::newRow("English setup 0") << 1 << 0 << false << "0000" << "NVX Programming Editor - Setup 0";
}

void TestPages::setupNumberAndTitle()
{
    QFETCH(int, language);
    QFETCH(int, setup);
    QFETCH(bool, protect);
    EditorFixture f;
    const int flags = 291 + 25 * setup + 24;
    // Only bit 0 is set or cleared. The other flag bits keep the fixture's values, so the title
    // mark can depend on nothing else in this byte.
    f.module.Eeprom[flags] = static_cast<unsigned char>(protect ? (f.module.Eeprom[flags] | 1) : (f.module.Eeprom[flags] & ~1));
    TEditorDevice device;
    device.language = language;
    f.Open(device);
    // The title and the levers are checked after a change of setup, so they have to follow the
    // setup box and not just the opening.
    ChooseSetup(*f.form, setup);
    QTEST(Levers(*f.form), "levers");
    QTEST(f.form->windowTitle(), "title");
}

// The test-input level appears from version 8 on, the test function from 11. Pulse stretching is
// absent at 8 and present at 10.
void TestPages::visibilityBySoftwareVersion_data()
{
    QTest::addColumn<int>("swMinor");
    QTest::addColumn<bool>("level");
    QTest::addColumn<bool>("stretching");
    QTest::addColumn<bool>("function");
    QTest::newRow("7") << 7 << false << false << false;
    QTest::newRow("8") << 8 << true << false << false;
    QTest::newRow("10") << 10 << true << true << false;
    QTest::newRow("11") << 11 << true << true << true;
}

void TestPages::visibilityBySoftwareVersion()
{
    QFETCH(int, swMinor);
    QFETCH(bool, level);
    QFETCH(bool, stretching);
    QFETCH(bool, function);
    EditorFixture f;
    TEditorDevice device;
    device.swMinor = swMinor;
    f.Open(device);
    // isHidden() is used because the window is never shown in this test; it tells what the editor
    // decided for the widget itself.
    QCOMPARE(!f.form->cb_BoostLevel->isHidden(), level);
    QCOMPARE(!f.form->lb_BoostLevel->isHidden(), level);
    QCOMPARE(!f.form->cb_Delay->isHidden(), stretching);
    QCOMPARE(!f.form->lb_Delay->isHidden(), stretching);
    QCOMPARE(!f.form->cb_TestFunc->isHidden(), function);
    QCOMPARE(!f.form->lb_TestFunc->isHidden(), function);
    // The level-switching group on an automatic channel page follows 8.
    f.form->rg_ChannelMode->SetItemIndex(2);
    QCOMPARE(!f.form->gb_Boost->isHidden(), level);
}

// Models 1 and 2 offer two entries. Model 3 offers four with pulse and the same two as models 1
// and 2 without it, while models 4 and 5 offer three. A model number that is not known leaves the
// list empty. The test function is entry 1 in all lists, but level switching is entry 0 in the
// short list and entry 2 in the longer ones.
void TestPages::testFunctionList_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("pulse");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("6000") << 1 << false << 0 << QStringList{"Leistungsumschaltung", "Testfunktion"};
    QTest::newRow("8000 English") << 2 << false << 1 << QStringList{"Level switching", "Test function"};
    QTest::newRow("2000 pulse") << 3 << true << 0
                                << QStringList{"Keine Funktion", "Testfunktion", "Leistungsumschaltung", "Impulssteuerung"};
    QTest::newRow("2000 pulse English") << 3 << true << 1
                                        << QStringList{"No function", "Test function", "Level switching", "Pulse controlling"};
    QTest::newRow("2000 without pulse") << 3 << false << 0 << QStringList{"Leistungsumschaltung", "Testfunktion"};
    QTest::newRow("4000") << 4 << true << 0 << QStringList{"Keine Funktion", "Testfunktion", "Leistungsumschaltung"};
    QTest::newRow("3000 English") << 5 << true << 1 << QStringList{"No function", "Test function", "Level switching"};
    QTest::newRow("unknown model") << 7 << true << 0 << QStringList{};
}

void TestPages::testFunctionList()
{
    QFETCH(int, model);
    QFETCH(bool, pulse);
    QFETCH(int, language);
    EditorFixture f;
    TEditorDevice device;
    device.model = model;
    device.pulse = pulse;
    device.language = language;
    f.Open(device);
    QTEST(ComboItems(f.form->cb_TestFunc), "items");
}

// On pulse devices the entry is the function field divided by two: 0x04 is entry 2 and 0x06 is
// entry 3. Model 4 has only entries 0 to 2, so 0x06 selects nothing and the text is empty. The
// check box is enabled for level switching and pulse controlling alone. All flag values are even,
// which keeps protection from disabling the box and hiding the result.
void TestPages::levelSwitchingBoxFollowsFunction_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("pulse");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("boostEnabled");
    QTest::newRow("2000 one bit, test function") << 3 << false << 0x02 << "Testfunktion" << false;
    QTest::newRow("2000 one bit, level switching") << 3 << false << 0x00 << "Leistungsumschaltung" << true;
    QTest::newRow("2000 pulse controlling") << 3 << true << 0x06 << "Impulssteuerung" << true;
    QTest::newRow("4000 level switching") << 4 << true << 0x04 << "Leistungsumschaltung" << true;
    QTest::newRow("4000 no function") << 4 << true << 0x00 << "Keine Funktion" << false;
    QTest::newRow("4000 function 3 has no entry") << 4 << true << 0x06 << "" << false;
}

void TestPages::levelSwitchingBoxFollowsFunction()
{
    QFETCH(int, model);
    QFETCH(bool, pulse);
    QFETCH(int, flags);
    EditorFixture f;
    f.module.Eeprom[291 + 24] = static_cast<unsigned char>(flags);
    TEditorDevice device;
    device.model = model;
    device.pulse = pulse;
    f.Open(device);
    QTEST(f.form->cb_TestFunc->currentText(), "shown");
    // Every channel page of the default device is visited, because the enabled state has to hold
    // after each page change and not only on the first page.
    for (int page = 1; page <= 4; ++page) {
        f.SelectPage(page);
        QTEST(f.form->cb_Boost->isEnabled(), "boostEnabled");
    }
    // Showing the function does not rewrite it.
    QCOMPARE(int(SetupRecords[0].SetupFlags), flags);
}

void TestPages::levelLists()
{
    EditorFixture f;
    f.Open();
    // The long form gives the position, the count and the name from the module, so index 2 of
    // eight reads "(3/8): A3".
    QCOMPARE(AutoLevelList.size(), 8);
    QCOMPARE(AutoLevelList.at(2), QString("Auto. (3/8): A3"));
    QCOMPARE(ManualLevelList, QStringList({"Man. (1/4): M1", "Man. (2/4): M2", "Man. (3/4): M3", "Man. (4/4): M4"}));
    // The test-input list joins both kinds, eight automatic levels and then four manual ones, with
    // a shorter text that has no position.
    QCOMPARE(BoostLevelList.size(), 12);
    QCOMPARE(BoostLevelList.first(), QString("Auto. A1"));
    QCOMPARE(BoostLevelList.last(), QString("Man. M4"));
    QCOMPARE(ComboItems(f.form->cb_BoostLevel), BoostLevelList);

    // A name that ends early at a zero byte, and fewer levels.
    f.module.Eeprom[45] = 0;
    TEditorDevice device;
    device.autoLevels = 3;
    device.manualLevels = 2;
    // Opening again must rebuild the lists, not add to them: 3 + 2 levels give five entries. The
    // zero byte cuts the first name from "A1" to "A", while the following names are still read
    // from their own places.
    f.Open(device);
    QCOMPARE(AutoLevelList, QStringList({"Auto. (1/3): A", "Auto. (2/3): A2", "Auto. (3/3): A3"}));
    QCOMPARE(ComboItems(f.form->cb_BoostLevel), QStringList({"Auto. A", "Auto. A2", "Auto. A3", "Man. M1", "Man. M2"}));
}

void TestPages::pulseStretchingList_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("second");
    QTest::newRow("point") << QLocale(QLocale::English, QLocale::UnitedStates) << "12.5 ms";
    QTest::newRow("comma") << QLocale(QLocale::German, QLocale::Germany) << "12,5 ms";
}

void TestPages::pulseStretchingList()
{
    QFETCH(QLocale, locale);
    // A default-constructed QLocale is a copy of the current default, which is what has to be put
    // back.
    const QLocale before;
    // Set before the editor is opened, because the texts are made with the locale in force at that
    // time.
    QLocale::setDefault(locale);
    EditorFixture f;
    f.Open();
    // Put back before the first check. A failing check returns from the function at once and would
    // leave the changed locale to the tests that follow.
    QLocale::setDefault(before);
    const QStringList items = ComboItems(f.form->cb_Delay);
    // The entries go up in steps of 12.5 ms from 0 to 20 * 12.5 = 250 ms, which makes 21. Whole
    // values are shown without a decimal part.
    QCOMPARE(items.size(), 21);
    QCOMPARE(items.at(0), QString("0 ms"));
    QTEST(items.at(1), "second");
    QCOMPARE(items.at(2), QString("25 ms"));
    QCOMPARE(items.at(20), QString("250 ms"));
}

void TestPages::generalPageShowsDeviceValuesAndEmptiesKeys()
{
    EditorFixture f;
    // 0x0A is a manual level, 8 + 2. With eight automatic levels in front it is also entry 10 of
    // the list.
    f.module.Eeprom[EepromLayout::BoostLevel] = 0x0A;
    f.module.Eeprom[EepromLayout::DelayIndex] = 7;
    f.Open();
    // Opened on channel 1; the General page showed the values once already.
    QCOMPARE(f.form->cb_BoostLevel->currentIndex(), 10);
    QCOMPARE(f.form->cb_Delay->currentIndex(), 7);
    // The buffer is filled directly, so that the emptying can only come from the selection of the
    // General page.
    KeyBuffer = "abc";
    f.SelectPage(0);
    QCOMPARE(KeyBuffer, QString());
    // Keys typed on a channel page do not reach the buffer.
    f.SelectPage(1);
    // The handler is called directly, so no question of focus comes into it: the selected page
    // alone decides whether the key is kept.
    f.form->FormKeyPress(QLatin1Char('x'));
    QCOMPARE(KeyBuffer, QString());
    f.SelectPage(0);
    f.form->FormKeyPress(QLatin1Char('q'));
    QCOMPARE(KeyBuffer, QString("q"));
}

void TestPages::noLevelsLeaveTestInputLevelUnselected()
{
    EditorFixture f;
    f.module.Eeprom[EepromLayout::BoostLevel] = 0x0B;
    TEditorDevice device;
    device.autoLevels = 0;
    device.manualLevels = 0;
    f.Open(device);
    f.SelectPage(0);
    QCOMPARE(f.form->cb_BoostLevel->count(), 0);
    QCOMPARE(f.form->cb_BoostLevel->currentIndex(), -1);
    // The empty list selects nothing, and its index -1 must not replace the stored level. The
    // value loaded from the module is kept.
    QCOMPARE(EditorBoostLevel, 0x0B);
}

void TestPages::typedKeysReachTheBufferOnce()
{
    EditorFixture f;
    f.Open();
    f.form->show();
    // Setting the focus only takes effect in the active window, so the test waits for that before
    // it picks a control.
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    f.SelectPage(0);
    // Through the focused control, and through the window when the key
    // goes up to it; each key counts once.
    f.form->cb_Delay->setFocus();
    // A combo box may use these keys itself, yet they have to reach the buffer exactly once.
    QTest::keyClicks(f.form->cb_Delay, "q1");
    f.form->bt_Report->setFocus();
    QTest::keyClick(f.form->bt_Report, Qt::Key_Escape);
    // Escape arrives as the character 0x1B, so keys without a printable sign are kept as well.
    QCOMPARE(KeyBuffer, QString("q1\x1b"));
    f.form->hide();
    // Once the form is hidden, a key sent to one of its controls must no longer change the buffer.
    QTest::keyClicks(f.form->cb_Delay, "z");
    QCOMPARE(KeyBuffer, QString("q1\x1b"));
}

// Both lists have more entries than lines, so they have to scroll. A list that opened at full
// height would show 8 or 12 rows and fail.
void TestPages::dropDownLines_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("lines");
    QTest::newRow("setup") << "cb_Setup" << 8 << 6;
    QTest::newRow("test-input level") << "cb_BoostLevel" << 12 << 4;
}

void TestPages::dropDownLines()
{
    QFETCH(QString, box);
    QFETCH(int, entries);
    QFETCH(int, lines);
    EditorFixture f;
    f.Open();
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    f.SelectPage(0);
    auto* combo = f.form->findChild<QComboBox*>(box);
    QVERIFY(combo);
    QCOMPARE(combo->count(), entries);
    combo->showPopup();
    // The list may take a moment to appear, so this checks repeatedly until it is visible or the
    // time runs out.
    QTRY_VERIFY(combo->view()->isVisible());
    const TShownRows shown = ShownRows(combo);
    // The rows are counted while the list is open, and it is closed before the checks, because a
    // failing check returns and would leave it open for the next test.
    combo->hidePopup();
    QCOMPARE(shown.whole, lines);
    // The height has to be a whole number of rows, so that no entry is cut off at the lower edge.
    QCOMPARE(shown.partly, 0);
}

void TestPages::englishTexts()
{
    EditorFixture f;
    TEditorDevice device;
    device.language = 1;
    f.Open(device);
    QCOMPARE(f.form->rgKanalAuswahl->Items(), QStringList({"General", "Channel 1", "Channel 2", "Channel 3", "Channel 4"}));
    QCOMPARE(f.form->rgKanalAuswahl->title(), QString("Channel select"));
    QCOMPARE(f.form->rg_ChannelMode->Items(), QStringList({"off", "manual", "automatic"}));
    QCOMPARE(f.form->rg_SwitchMode->Items(), QStringList({"Light", "Dark"}));
    QCOMPARE(f.form->cb_apply->text(), QString("Apply to all channels"));
    QCOMPARE(f.form->Label1->text(), QString("Device Setup"));
    QCOMPARE(ComboItems(f.form->cb_Setup).last(), QString("Setup 7"));
    // The default device is German. Opening the same form again has to replace the English texts,
    // so the language may not be set just once when the form is made.
    f.Open(TEditorDevice());
    QCOMPARE(f.form->cb_apply->text(), QString("Einstellung für alle Kanäle übernehmen"));
    QCOMPARE(f.form->lb_Delay->text(), QString("Impulsdehnung Schaltausgänge"));
}

// The generated moc code is included at the end because it needs the full class definition above
// it.
QTEST_MAIN(TestPages)
#include "tst_pages.moc"
