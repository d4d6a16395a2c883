// The main window's menu bar: the File and Help menus in both languages, the
// hidden Debug menu with its handlers, and context help through the help
// window over the real help file (F1, the Help menu, a message dialog's Help
// button, and closing the program closing the help window).
#include "program_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/help_window.h"
#include "platform/widgets/shape.h"
#include "platform/widgets/message_dialog.h"
#include "shell/custom_dialog.h"
#include "views/trq_eeprommap.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// The items of a menu by their design names, a separator as its name too.
QStringList ItemNames(QMenu* menu)
{
    QStringList names;
    for (QAction* action : menu->actions())
        names << action->objectName();
    return names;
}

// Finds an action anywhere below the main window by its object name. The result is null when no
// action has that name, and the callers use it without a check, so the string must match the
// design name exactly.
QAction* Item(const char* name) { return MainForm->findChild<QAction*>(QString::fromLatin1(name)); }

// Joins the names of the visible pictures with commas, so one comparison also proves that the rest
// are hidden: "Image3" means Image3 alone, two visible ones would give "Image9,Image3", and none
// gives an empty string.
QString VisiblePicture()
{
    QStringList visible;
    // The casts give each element the type QWidget*; a range-for over a braced list can't deduce
    // its type from mixed pointer types.
    for (QWidget* picture : {MainForm->Image9, static_cast<QWidget*>(MainForm->Image1),
                             static_cast<QWidget*>(MainForm->Image2), static_cast<QWidget*>(MainForm->Image3),
                             static_cast<QWidget*>(MainForm->Image4), static_cast<QWidget*>(MainForm->Image5)})
        if (picture->isVisible())
            visible << picture->objectName();
    return visible.join(',');
}

// One mark per item, in the order of DebugLevelItems, so level 3 reads {false, false, true,
// false}. Comparing the whole list also shows that no second item is checked.
QList<bool> DebugLevelChecks()
{
    QList<bool> checks;
    for (QAction* item : MainForm->DebugLevelItems)
        checks << item->isChecked();
    return checks;
}

} // namespace

// Each test works on its own TProgramSession, made in init() and dropped in cleanup(). The windows
// are created only in Start(), so that a test can first put the files in place that the program
// reads while starting.
class TestMainMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TProgramSession::PrepareApplication(); }
    void init();
    // Qt Test runs this after a failed test as well, so a session doesn't reach the next test.
    void cleanup() { session_.reset(); }

    void menusByLanguage_data();
    void menusByLanguage();
    void itemsAsDesigned();
    void channelSimulation_data();
    void channelSimulation();
    void eepromMapOpensModeless();
    void monitorSwitchesTheLogMemo();
    void refreshTogglesTheLogo();
    void debugLevels();
    void helpMenuOpensTheMainTopic();
    void f1OpensTheMainTopic();
    void messageDialogHelpButtonOpensItsTopic();
    void closingTheProgramClosesTheHelpWindow();

private:
    void Start(int language = 1);
    void CopyRealHelpFile();

    std::unique_ptr<TProgramSession> session_;
};

void TestMainMenu::init() { session_ = std::make_unique<TProgramSession>(); }

// Writes the INI file and provides a help file before the windows are created, since the program
// reads both as it starts. Language 0 is German, 1 is English.
void TestMainMenu::Start(int language)
{
    session_->files.WriteIni(QStringLiteral("[General]\nLanguage=%1\n").arg(language).toLatin1());
    // Keeps a help file that CopyRealHelpFile() has already placed. Without any file the start
    // would bring a warning dialog and grey the Hilfe2 item.
    if (!QFile::exists(TProgramFiles::HelpPath()))
        session_->files.CreateHelpFile();
    CreateProgramWindows();
    QVERIFY(ShowMainWindow());
}

// Must run before Start(), which otherwise puts its own help file in that place.
void TestMainMenu::CopyRealHelpFile()
{
    // QFile::copy() doesn't overwrite, so an old file has to go first. The result is ignored
    // because there may be nothing to remove.
    QFile::remove(TProgramFiles::HelpPath());
    QVERIFY(QFile::copy(QStringLiteral(ZAZERA_HELP_FILE), TProgramFiles::HelpPath()));
}

void TestMainMenu::menusByLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("menus");
    QTest::newRow("German") << 0 << QStringList{"&Datei", "Hilfe"};
    QTest::newRow("English") << 1 << QStringList{"&File", "Help"};
}

void TestMainMenu::menusByLanguage()
{
    QFETCH(int, language);
    QFETCH(QStringList, menus);
    Start(language);
    QCOMPARE(VisibleMenuTitles(), menus);
    // Hidden only as a menu: its actions exist all the same, and the tests below trigger them
    // directly through Item().
    QVERIFY(!MainForm->Debug1->menuAction()->isVisible());
    for (const char* unused : {"Oeffnen1", "Speichern1", "Speichernunter1"})
        QVERIFY2(!Item(unused)->isEnabled(), unused);
    for (const char* used : {"Einstellungen1", "Beenden1", "Hilfe2", "Info1"})
        QVERIFY2(Item(used)->isEnabled(), used);
}

void TestMainMenu::itemsAsDesigned()
{
    Start();
    QCOMPARE(ItemNames(MainForm->Datei1),
             (QStringList{"Oeffnen1", "Speichern1", "Speichernunter1", "N1", "Einstellungen1", "N2", "Beenden1"}));
    QCOMPARE(ItemNames(MainForm->Debug1),
             (QStringList{"N2Kanal1", "N4Kanal1", "N6Kanal1", "N8Kanal2", "Leer1", "N4", "EepromMap1", "Monitor1", "N5",
                          "Refresh1", "N3", "Debuglevel11", "Debuglevel21", "Debuglevel31", "Debuglevel41"}));
    QCOMPARE(ItemNames(MainForm->Hilfe1), (QStringList{"Hilfe2", "Info1"}));
    QStringList debugCaptions;
    // Separators have no caption to compare. Of the 15 actions listed above, N4, N5 and N3 drop
    // out here, which leaves 12 captions.
    for (QAction* action : MainForm->Debug1->actions())
        if (!action->isSeparator())
            debugCaptions << action->text();
    QCOMPARE(debugCaptions, (QStringList{"2-Kanal", "4-Kanal", "6-Kanal", "8-Kanal", "Leer", "Eeprom-Map", "Monitor",
                                         "Refresh", "Debuglevel 1", "Debuglevel 2", "Debuglevel 3", "Debuglevel 4"}));
    for (QMenu* menu : {MainForm->Datei1, MainForm->Debug1, MainForm->Hilfe1})
        for (QAction* action : menu->actions())
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
    // Greyed items do nothing even when triggered.
    for (const char* unused : {"Oeffnen1", "Speichern1", "Speichernunter1"})
        Item(unused)->trigger();
    // A visible window and an empty dialog record show that the triggers neither closed the
    // program nor opened a dialog.
    QVERIFY(MainForm->isVisible());
    QVERIFY(session_->script->Shown().isEmpty());
}

// The picture numbers don't follow the channel counts: 2 channels belong to Image3, but 6 to
// Image1.
void TestMainMenu::channelSimulation_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("picture");
    QTest::newRow("2-Kanal") << "N2Kanal1" << 2 << "Image3";
    QTest::newRow("4-Kanal") << "N4Kanal1" << 4 << "Image4";
    QTest::newRow("6-Kanal") << "N6Kanal1" << 6 << "Image1";
    QTest::newRow("8-Kanal") << "N8Kanal2" << 8 << "Image2";
}

void TestMainMenu::channelSimulation()
{
    QFETCH(QString, item);
    QFETCH(int, channels);
    QFETCH(QString, picture);
    Start();
    Item(qPrintable(item))->trigger();
    QCOMPARE(ProgrammInfo.ChannelCount, channels);
    QCOMPARE(VisiblePicture(), picture);
    QCOMPARE(ProgrammInfo.DeviceModel, 0);

    // Leer1 brings back the start picture only. The channel count keeps the value of the item
    // chosen before, so after N8Kanal2 it is still 8.
    Item("Leer1")->trigger();
    QCOMPARE(VisiblePicture(), QStringLiteral("Image9"));
    QCOMPARE(ProgrammInfo.ChannelCount, channels);
    for (int i = 0; i < 20; ++i)
        QVERIFY2(!MainForm->LedShapes[i]->isVisible(), qPrintable(QString::number(i)));
}

void TestMainMenu::eepromMapOpensModeless()
{
    Start();
    Item("EepromMap1")->trigger();
    // Reaching this line is part of the check: a modal exec() inside the handler would hold
    // trigger() until the form was closed.
    QVERIFY(EepromForm->isVisible());
    QVERIFY(!EepromForm->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    EepromForm->close();
}

void TestMainMenu::monitorSwitchesTheLogMemo()
{
    Start();
    const int height = MainForm->height();
    Item("Monitor1")->trigger();
    QVERIFY(MainForm->Memo1->isVisible());
    // The window grows by the memo's height of 150, so a window 510 high becomes 660.
    QCOMPARE(MainForm->height(), height + 150);
    QVERIFY(Module->LogMemo != nullptr);
    // The memo reports the new window height, so the two lines must be written after the resizing.
    // An exact match also demands that the memo was empty before.
    QCOMPARE(MainForm->Memo1->toPlainText(),
             QStringLiteral("Höhe von Memo1: 150\nHöhe von MainForm: %1").arg(height + 150));

    Item("Monitor1")->trigger();
    QVERIFY(!MainForm->Memo1->isVisible());
    QCOMPARE(MainForm->height(), height);
    // The module's log target must be set only while the memo is shown, and go back to null with
    // it.
    QVERIFY(Module->LogMemo == nullptr);
    // Only the end is compared because the memo may still hold the lines of the first switch. The
    // window height is the old one again, while the memo still reports 150.
    QVERIFY(MainForm->Memo1->toPlainText().endsWith(
        QStringLiteral("Höhe von Memo1: 150\nHöhe von MainForm: %1").arg(height)));
}

void TestMainMenu::refreshTogglesTheLogo()
{
    Start();
    QVERIFY(MainForm->Image9->isVisible());
    Item("Refresh1")->trigger();
    QVERIFY(!MainForm->Image9->isVisible());
    Item("Refresh1")->trigger();
    QVERIFY(MainForm->Image9->isVisible());
}

void TestMainMenu::debugLevels()
{
    Start();
    QCOMPARE(ProgrammInfo.DebugLevel, 0);
    QCOMPARE(DebugLevelChecks(), (QList<bool>{false, false, false, false}));
    Item("Debuglevel31")->trigger();
    QCOMPARE(ProgrammInfo.DebugLevel, 3);
    QCOMPARE(DebugLevelChecks(), (QList<bool>{false, false, true, false}));
    // The checked item chosen again keeps its mark.
    Item("Debuglevel31")->trigger();
    QCOMPARE(DebugLevelChecks(), (QList<bool>{false, false, true, false}));
    // Going down from level 3 to 1 must also take the mark off item 3, not just set the new one.
    Item("Debuglevel11")->trigger();
    QCOMPARE(ProgrammInfo.DebugLevel, 1);
    QCOMPARE(DebugLevelChecks(), (QList<bool>{true, false, false, false}));
    Item("Debuglevel41")->trigger();
    QCOMPARE(ProgrammInfo.DebugLevel, 4);
    QCOMPARE(DebugLevelChecks(), (QList<bool>{false, false, false, true}));
}

void TestMainMenu::helpMenuOpensTheMainTopic()
{
    CopyRealHelpFile();
    // Started in German, though the topic and the window title come from the help file.
    Start(0);
    Item("Hilfe2")->trigger();
    THelpWindow* help = THelpWindow::Existing();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->CurrentTopic(), QStringLiteral("/main.htm"));
    QCOMPARE(help->windowTitle(), QStringLiteral("ZazERA-Hilfe: Das Hauptfenster"));
}

void TestMainMenu::f1OpensTheMainTopic()
{
    CopyRealHelpFile();
    Start();
    // A topic of another place first: F1 must bring the main window's.
    HtmlHelp(ProgrammInfo.HelpFilePath, HH_HELP_CONTEXT, 1023);
    // The key goes to a button, not to the window itself, so F1 has to work from a control inside
    // the window.
    QTest::keyClick(MainForm->bt_Connect, Qt::Key_F1);
    QCOMPARE(THelpWindow::Existing()->CurrentTopic(), QStringLiteral("/main.htm"));
}

void TestMainMenu::messageDialogHelpButtonOpensItsTopic()
{
    CopyRealHelpFile();
    Start();
    // The dialog runs for real, not answered by the script.
    session_->script.reset();
    QString topic;
    bool usable = false;
    // Registered before the dialog is opened, because CustomMessageDlg() returns only after the
    // dialog has closed. For the same reason the locals captured by reference are still alive when
    // this runs.
    WhenModalDialogRuns([&](QWidget* dialog) {
        ClickDialogButton(dialog, "Help");
        // The results are stored and compared later: a failed check in here would leave only the
        // lambda, and the dialog would stay open.
        topic = THelpWindow::Existing() ? THelpWindow::Existing()->CurrentTopic() : QString();
        // While the message dialog is modal it blocks other windows, so the help window has to be
        // the active modal widget itself to take input.
        usable = QApplication::activeModalWidget() == THelpWindow::Existing();
        // The help window has to close first, so that the message dialog gets its input back and
        // OK can end it.
        HtmlHelp(QString(), HH_CLOSE_ALL, 0);
        ClickDialogButton(dialog, "OK");
    });
    CustomMessageDlg(QStringLiteral("No answer from device."), mtError, TMsgDlgButtons(mbOK) | mbHelp, 1002);
    QCOMPARE(topic, QStringLiteral("/msg_no_answer.htm"));
    QVERIFY(usable);
}

void TestMainMenu::closingTheProgramClosesTheHelpWindow()
{
    CopyRealHelpFile();
    Start();
    Item("Hilfe2")->trigger();
    QVERIFY(THelpWindow::Existing()->isVisible());
    Item("Beenden1")->trigger();
    QVERIFY(!MainForm->isVisible());
    // Existing() is used after the program window has closed, so closing must hide the help window
    // and not delete it.
    QVERIFY(!THelpWindow::Existing()->isVisible());
}

// The moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestMainMenu)
#include "tst_main_menu.moc"
