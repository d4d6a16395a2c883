// The main window as the program starts, runs and closes it: start values,
// the help-file check, its texts in both languages, the status bar, the INI
// file written at close and the help event. The program's directory is the
// directory of this executable; every test controls which of the INI file
// and the help file exist there.
#include "program_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "platform/comm_port.h"
#include "platform/widgets/message_dialog.h"
#include "platform/widgets/shape.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

namespace {

// Appended to TProgramFiles::Directory() without a separator, so that path must end with one.
const QString HelpFileName = QStringLiteral("ZazERA1_3_14_3de.chm");

// The buttons that are disabled at program start. bt_Connect and bt_Ende are left out because they
// must be usable from the beginning. The list is built at each call, since MainForm is a new
// object in every test.
QList<QPushButton*> FunctionButtons()
{
    return {MainForm->bt_Editor, MainForm->bt_Overview, MainForm->bt_Dataview, MainForm->bt_Diagnostic};
}

// The texts LangSet gives, by the names of the form design (".hint" for a
// button's hint).
QString TextOf(const QString& target)
{
    // The map is built once for the whole run, but MainForm is created anew for each test and
    // LangSet() changes the texts. It therefore holds functions that read the text when called;
    // stored strings or widget pointers would be out of date in the next test.
    static const std::map<QString, std::function<QString()>> texts = {
        {"bt_Connect", [] { return MainForm->bt_Connect->text(); }},
        {"bt_Editor", [] { return MainForm->bt_Editor->text(); }},
        {"bt_Overview", [] { return MainForm->bt_Overview->text(); }},
        {"bt_Dataview", [] { return MainForm->bt_Dataview->text(); }},
        {"bt_Diagnostic", [] { return MainForm->bt_Diagnostic->text(); }},
        {"bt_Ende", [] { return MainForm->bt_Ende->text(); }},
        {"bt_Connect.hint", [] { return MainForm->bt_Connect->toolTip(); }},
        {"bt_Ende.hint", [] { return MainForm->bt_Ende->toolTip(); }},
        {"bt_Editor.hint", [] { return MainForm->bt_Editor->toolTip(); }},
        {"bt_Overview.hint", [] { return MainForm->bt_Overview->toolTip(); }},
        {"bt_Dataview.hint", [] { return MainForm->bt_Dataview->toolTip(); }},
        {"bt_Diagnostic.hint", [] { return MainForm->bt_Diagnostic->toolTip(); }},
        {"Datei1", [] { return MainForm->Datei1->title(); }},
        {"Oeffnen1", [] { return MainForm->Oeffnen1->text(); }},
        {"Speichern1", [] { return MainForm->Speichern1->text(); }},
        {"Speichernunter1", [] { return MainForm->Speichernunter1->text(); }},
        {"Einstellungen1", [] { return MainForm->Einstellungen1->text(); }},
        {"Beenden1", [] { return MainForm->Beenden1->text(); }},
        {"Hilfe1", [] { return MainForm->Hilfe1->title(); }},
        {"Hilfe2", [] { return MainForm->Hilfe2->text(); }},
        {"Info1", [] { return MainForm->Info1->text(); }},
        {"ConnectText", [] { return ConnectText; }},
        {"DisconnectText", [] { return DisconnectText; }},
        {"NotConnectedText", [] { return NotConnectedText; }},
        {"NotConnectedCaption", [] { return NotConnectedCaption; }},
    };
    const auto text = texts.find(target);
    // An unknown name gives a marker text instead of a crash, so the comparison fails and its
    // message shows the mistyped target.
    return text == texts.end() ? QStringLiteral("<no such target %1>").arg(target) : text->second();
}

} // namespace

// Every test gets its own program files, dialog script and help recorder from init(), but no
// windows: it first prepares the INI and help files and then calls Start() or creates the windows
// itself. Dialogs are answered by script_ and help calls are collected in help_, so the tests
// check what was asked for without a user or an open help window.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startUpWithoutIniFile();
    void startUpTimerFiresOnce();
    void windowDesignSettings();
    void hintsFollowTooltips_data();
    void hintsFollowTooltips();
    void helpFileCheckAtStartUp_data();
    void helpFileCheckAtStartUp();
    void helpFileCheckRunsAtEveryLangSet();
    void textsByLanguage_data();
    void textsByLanguage();
    void connectCaptionByConnection_data();
    void connectCaptionByConnection();
    void unusedFileItemsStayGreyed_data();
    void unusedFileItemsStayGreyed();
    void statusBarWithPortClosed_data();
    void statusBarWithPortClosed();
    void closingWritesIniAndClosesHelp_data();
    void closingWritesIniAndClosesHelp();
    void iniFileWrittenAtClose_data();
    void iniFileWrittenAtClose();
    void helpMenuItemOpensMainTopic();
    void f1InMainWindowOpensMainTopic();
    void helpEvent_data();
    void helpEvent();

private:
    // Starts the program; the help-file warning, if it comes, is answered.
    void Start();

    std::unique_ptr<TProgramFiles> files_;
    std::unique_ptr<TDialogScript> script_;
    std::unique_ptr<THelpRecorder> help_;
};

void TestMainWindow::initTestCase()
{
    // The tests close the main window, which is often the last one open. Without this, Qt would
    // ask the one application that all tests share to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    SetApplicationTitle(QStringLiteral("ZazERA V1.3"));
}

void TestMainWindow::init()
{
    files_ = std::make_unique<TProgramFiles>();
    script_ = std::make_unique<TDialogScript>();
    help_ = std::make_unique<THelpRecorder>();
}

// The windows go first, while the recorder, the script and the files they may still use exist. The
// rest follows in the reverse order of init().
void TestMainWindow::cleanup()
{
    DestroyProgramWindows();
    help_.reset();
    script_.reset();
    files_.reset();
}

// Works with and without a help file. Answers that no dialog used stay queued and do not fail a
// test, so what really appeared has to be checked through script_->Shown().
void TestMainWindow::Start()
{
    // A spare answer as well: a dialog that should not come is then recorded
    // (and fails the test) instead of waiting for a user.
    script_->Answer(mrOk);
    script_->Answer(mrOk);
    CreateProgramWindows();
    QVERIFY(ShowMainWindow());
}

void TestMainWindow::startUpWithoutIniFile()
{
    Start();
    QCOMPARE(script_->Shown().size(), 1); // the missing help file's warning
    // With no INI file these are the built-in defaults: English, COM1 and hints switched on.
    QCOMPARE(ProgrammInfo.Language, 1);
    QCOMPARE(ProgrammInfo.Connected, 0);
    // Six channels are preset although no device is connected. The picture checks below show that
    // this default must not bring up a channel picture.
    QCOMPARE(ProgrammInfo.ChannelCount, 6);
    QCOMPARE(ProgrammInfo.DeviceModel, 0);
    QCOMPARE(ProgrammInfo.Comport, 1);
    QCOMPARE(ProgrammInfo.ReplyTimeout, 1000);
    QCOMPARE(ProgrammInfo.DebugLevel, 0);
    QCOMPARE(ProgrammInfo.Tooltips, 1);
    QCOMPARE(ProgrammInfo.PulseCtrlAvailable, false);
    QCOMPARE(ProgrammInfo.WriteSetupRequest, false);
    QCOMPARE(ProgrammInfo.DataComplete, false);
    QCOMPARE(ProgrammInfo.SetFile, QString());
    QCOMPARE(ProgrammInfo.ExePath, TProgramFiles::Directory());
    QCOMPARE(ProgrammInfo.ProgramVersion, QStringLiteral("ZazERA V 1.3.14.3"));
    QCOMPARE(MainForm->windowTitle(), QStringLiteral("ZazERA V 1.3.14.3"));

    QVERIFY(MainForm->Image9->isVisible());
    for (QWidget* picture : {MainForm->Image1, MainForm->Image2, MainForm->Image3, MainForm->Image4, MainForm->Image5})
        QVERIFY2(!picture->isVisible(), qPrintable(picture->objectName()));
    for (int i = 0; i < 20; ++i)
        QVERIFY2(!MainForm->LedShapes[i]->isVisible(), qPrintable(QString::number(i)));

    QCOMPARE(VisibleMenuTitles(), (QStringList{"&File", "Help"}));
    QVERIFY(!MainForm->Debug1->menuAction()->isVisible());
    QVERIFY(!MainForm->Memo1->isVisible());
    // The height without the log memo, which is hidden at start.
    QCOMPARE(MainForm->height(), 510);
    QVERIFY(!MainForm->Timer1->isActive());
    for (QPushButton* button : FunctionButtons())
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    QVERIFY(MainForm->bt_Connect->isEnabled());
    QVERIFY(MainForm->bt_Ende->isEnabled());

    // The status bar is filled only once events have been processed, so this waits for the text.
    // The other panels are compared without waiting and must therefore be filled no later than the
    // first.
    QTRY_COMPARE(MainForm->StatusPanelText(0), QStringLiteral("offline / COM1"));
    QCOMPARE(MainForm->StatusPanelText(1), QStringLiteral("<unknown>"));
    QCOMPARE(MainForm->StatusPanelText(2), QStringLiteral("<unknown>"));
    QCOMPARE(MainForm->StatusPanelText(3), QString());
}

// Doesn't use Start(), because the signal spy has to be attached after the windows are created and
// before the main window is shown. Attached later, it could miss the only tick.
void TestMainWindow::startUpTimerFiresOnce()
{
    files_->CreateHelpFile();
    // No dialog is expected, as the help file exists. The answer keeps an unexpected one from
    // blocking the test, and the empty record at the end then reports it.
    script_->Answer(mrOk);
    CreateProgramWindows();
    QSignalSpy ticks(MainForm->Timer2, &QTimer::timeout);
    QVERIFY(ShowMainWindow());
    // Five of its 100 ms periods: a timer left running would have fired again.
    constexpr int StartupTimerMs = 100;
    QTest::qWait(5 * StartupTimerMs);
    // The wait is 5 * 100 = 500 ms, so a repeating timer would have been counted several times.
    // The stopped timer is checked as well, since a count of one alone would not prove it.
    QCOMPARE(ticks.count(), 1);
    QVERIFY(!MainForm->Timer2->isActive());
    QVERIFY(MainForm->Image9->isVisible());
    QVERIFY(script_->Shown().isEmpty());
}

void TestMainWindow::windowDesignSettings()
{
    files_->CreateHelpFile();
    Start();
    // Fixed size, minimize box but no maximize box.
    QCOMPARE(MainForm->minimumSize(), MainForm->maximumSize());
    QVERIFY(MainForm->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(MainForm->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(MainForm->Panel1->size(), QSize(400, 350));
    QCOMPARE(MainForm->Panel1->pos(), QPoint(0, 0));
    // Only the first three panels have a checked width; the fourth is left out.
    const int widths[] = {115, 80, 80};
    for (int panel = 0; panel < 3; ++panel)
        QCOMPARE(MainForm->StatusPanels[panel]->width(), widths[panel]);
    QCOMPARE(MainForm->Timer1->interval(), 50);
    QCOMPARE(MainForm->Timer2->interval(), 100);
}

void TestMainWindow::hintsFollowTooltips_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Tooltips 0") << QByteArray("[General]\nTooltips=0\n") << false;
    QTest::newRow("Tooltips 1") << QByteArray("[General]\nTooltips=1\n") << true;
}

void TestMainWindow::hintsFollowTooltips()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, shown);
    files_->WriteIni(ini);
    files_->CreateHelpFile();
    Start();
    QPushButton* button = MainForm->bt_Connect;
    // The hint is set either way; only its showing follows the switch.
    QCOMPARE(button->toolTip(), QStringLiteral("Connect / disconnect to TRQ device"));
    // A tooltip event sent straight to the button replaces hovering and its delay. It needs the
    // same point twice, in button and in screen coordinates.
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &hover);
    QCOMPARE(QToolTip::isVisible(), shown);
    // With hints off there is no tip whose text could be compared.
    if (shown)
        QCOMPARE(QToolTip::text(), button->toolTip());
    // The tip belongs to the application, not to the window, so one left open could make
    // isVisible() true in a later row.
    QToolTip::hideText();
}

// An empty ini stands for no INI file, which gives the English default. The rows with a usable
// help file leave title and text empty, because the test ends before it would compare them.
void TestMainWindow::helpFileCheckAtStartUp_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("inHelpFilePlace");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("textBeforePath");
    QTest::newRow("English, missing") << QByteArray() << "nothing" << "Warning" << "Help file is missing: ";
    QTest::newRow("German, missing") << QByteArray("[General]\nLanguage=0\n") << "nothing" << "Warnung"
                                     << "Hilfedatei nicht vorhanden: ";
    QTest::newRow("English, present") << QByteArray() << "file" << QString() << QString();
    QTest::newRow("German, present") << QByteArray("[General]\nLanguage=0\n") << "file" << QString() << QString();
    // Neither can be opened by the help window, so both count as missing.
    QTest::newRow("English, directory") << QByteArray() << "directory" << "Warning" << "Help file is missing: ";
    QTest::newRow("German, unreadable file") << QByteArray("[General]\nLanguage=0\n") << "unreadable file"
                                             << "Warnung" << "Hilfedatei nicht vorhanden: ";
}

void TestMainWindow::helpFileCheckAtStartUp()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, inHelpFilePlace);
    QFETCH(QString, title);
    QFETCH(QString, textBeforePath);
    // Writes nothing for an empty value, so that the program starts without an INI file and not
    // with an empty one.
    if (!ini.isEmpty())
        files_->WriteIni(ini);
    if (inHelpFilePlace == "file")
        files_->CreateHelpFile();
    if (inHelpFilePlace == "directory")
        files_->CreateHelpDirectory();
    // The second condition is evaluated only for this row, so the unreadable file is not created
    // for the others. Where file permissions don't stop the user from reading, the case can't be
    // set up and the row is skipped.
    if (inHelpFilePlace == "unreadable file" && !files_->CreateUnreadableHelpFile())
        QSKIP("this user can read unreadable files");
    Start();

    const bool helpFile = inHelpFilePlace == "file";
    // The path is set in all cases, whether or not a usable file is there; only HelpAvailable and
    // the menu item depend on the file.
    QCOMPARE(ProgrammInfo.HelpFilePath, TProgramFiles::Directory() + HelpFileName);
    QCOMPARE(ProgrammInfo.HelpAvailable, helpFile ? 1 : 0);
    QCOMPARE(MainForm->Hilfe2->isEnabled(), helpFile);
    if (helpFile) {
        QVERIFY(script_->Shown().isEmpty());
        return;
    }
    // Two answers are queued by Start(), so a repeated warning would be answered too and show up
    // here as a count of 2.
    QCOMPARE(script_->Shown().size(), 1);
    const TShownDialog& warning = script_->Shown().first();
    QCOMPARE(warning.type, mtWarning);
    QCOMPARE(warning.title, title);
    // The message ends with the full path, so the text is the language's own beginning followed by
    // directory and file name.
    QCOMPARE(warning.text, textBeforePath + TProgramFiles::Directory() + HelpFileName);
    QCOMPARE(warning.buttonNames, QStringList{"OK"});
    QCOMPARE(warning.helpContext, 0);
}

// The check belongs to LangSet() and not just to the start, so the Help item follows a file that
// disappears or comes back while the program runs.
void TestMainWindow::helpFileCheckRunsAtEveryLangSet()
{
    files_->CreateHelpFile();
    Start();
    QVERIFY(script_->Shown().isEmpty());

    files_->RemoveHelpFile();
    // The warning takes one of the two answers that Start() queued and did not need.
    MainForm->LangSet();
    QCOMPARE(script_->Shown().size(), 1);
    QCOMPARE(ProgrammInfo.HelpAvailable, 0);
    QVERIFY(!MainForm->Hilfe2->isEnabled());

    files_->CreateHelpFile();
    script_->Answer(mrOk);
    MainForm->LangSet();
    // Shown() keeps the earlier warning, so a count that is still 1 means this second call showed
    // nothing.
    QCOMPARE(script_->Shown().size(), 1);
    QCOMPARE(ProgrammInfo.HelpAvailable, 1);
    QVERIFY(MainForm->Hilfe2->isEnabled());
}

// Each entry of the table becomes two test rows, one per language, so 25 entries and the extra row
// for language 2 make 51. A target named here must also be a key in TextOf().
void TestMainWindow::textsByLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("text");
    struct Row {
        const char* target;
        const char* german;
        const char* english;
    };
    const Row rows[] = {
        {"bt_Editor", "Programmierung", "Programming Editor"},
        {"bt_Overview", "Online-Übersicht", "Online Overview"},
        {"bt_Dataview", "Stammdaten-Anzeige", "Device Data"},
        {"bt_Diagnostic", "Geräte-Diagnose", "Diagnostic"},
        {"bt_Connect", "Verbindung herstellen", "Connect"},
        {"bt_Ende", "Beenden", "Quit"},
        {"bt_Connect.hint", "Verbindung zum Gerät aufbauen / trennen", "Connect / disconnect to TRQ device"},
        {"bt_Ende.hint", "Programm beenden", "Exit program"},
        {"bt_Editor.hint", "Geräteeinstellungen verändern", "Change device setup"},
        {"bt_Overview.hint", "Aktuelle Gerätezustände anzeigen", "Show device overview"},
        {"bt_Dataview.hint", "Zeigt Produktinformationen an", "Show production data"},
        {"bt_Diagnostic.hint", "Geräte-Diagnose starten", "Start diagnostic mode"},
        {"Datei1", "&Datei", "&File"},
        {"Oeffnen1", "&Öffnen", "&Open"},
        {"Speichern1", "&Speichern", "&Save"},
        {"Speichernunter1", "Speichern &unter...", "Save &as..."},
        {"Einstellungen1", "&Einstellungen...", "&Preferences..."},
        {"Beenden1", "Beenden", "Quit"},
        {"Hilfe1", "Hilfe", "Help"},
        {"Hilfe2", "Hilfe", "Help"},
        {"Info1", "Info", "About"},
        {"ConnectText", "Verbindung herstellen", "Connect"},
        {"DisconnectText", "Verbindung trennen", "Disconnect"},
        {"NotConnectedText", "Kein Gerät angeschlossen oder connected", "No device / not connected"},
        {"NotConnectedCaption", "Fehler", "Error"},
    };
    // addRow() formats the row name, which has to differ for each target and language; a failure
    // then names both.
    for (const Row& row : rows) {
        QTest::addRow("German %s", row.target) << 0 << QString(row.target) << QString::fromUtf8(row.german);
        QTest::addRow("English %s", row.target) << 1 << QString(row.target) << QString::fromUtf8(row.english);
    }
    // Every language but 0 is English.
    QTest::newRow("Language 2 bt_Ende") << 2 << "bt_Ende" << "Quit";
}

// The program starts in English and the language is changed afterwards, so the German rows check a
// switch at run time and not a German start. The title must stay the same in each language.
void TestMainWindow::textsByLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, target);
    QFETCH(QString, text);
    files_->CreateHelpFile();
    Start();
    ProgrammInfo.Language = language;
    MainForm->LangSet();
    QCOMPARE(TextOf(target), text);
    QCOMPARE(MainForm->windowTitle(), QStringLiteral("ZazERA V 1.3.14.3"));
}

void TestMainWindow::connectCaptionByConnection_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("connected");
    QTest::addColumn<QString>("caption");
    QTest::newRow("German, not connected") << 0 << 0 << "Verbindung herstellen";
    QTest::newRow("German, connected") << 0 << 1 << "Verbindung trennen";
    QTest::newRow("English, not connected") << 1 << 0 << "Connect";
    QTest::newRow("English, connected") << 1 << 1 << "Disconnect";
}

// LangSet() picks between two captions by ProgrammInfo.Connected. The flag alone is set here and
// no port is opened, which is enough for the caption.
void TestMainWindow::connectCaptionByConnection()
{
    QFETCH(int, language);
    QFETCH(int, connected);
    QFETCH(QString, caption);
    files_->CreateHelpFile();
    Start();
    ProgrammInfo.Language = language;
    ProgrammInfo.Connected = connected;
    MainForm->LangSet();
    // Taken back before the comparison, because a failed QCOMPARE leaves the function at once. The
    // windows would then be destroyed with the program believing it has a connection.
    ProgrammInfo.Connected = 0;
    QCOMPARE(MainForm->bt_Connect->text(), caption);
}

void TestMainWindow::unusedFileItemsStayGreyed_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("German") << 0;
    QTest::newRow("English") << 1;
}

// LangSet() gives these items new texts and runs the help file check, which switches an item on or
// off. Neither may enable the three file items or disable the others.
void TestMainWindow::unusedFileItemsStayGreyed()
{
    QFETCH(int, language);
    files_->CreateHelpFile();
    Start();
    ProgrammInfo.Language = language;
    MainForm->LangSet();
    QVERIFY(!MainForm->Oeffnen1->isEnabled());
    QVERIFY(!MainForm->Speichern1->isEnabled());
    QVERIFY(!MainForm->Speichernunter1->isEnabled());
    QVERIFY(MainForm->Einstellungen1->isEnabled());
    QVERIFY(MainForm->Beenden1->isEnabled());
    QVERIFY(MainForm->Info1->isEnabled());
}

// The port number comes from the INI file, and the rows use numbers of two and three digits. The
// first panel also differs in case: "Offline" in German, "offline" in English.
void TestMainWindow::statusBarWithPortClosed_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("panels");
    QTest::newRow("German, COM12") << QByteArray("[General]\nLanguage=0\nComport=12\n")
                                   << QStringList{"Offline / COM12", "<unbekannt>", "<unbekannt>"};
    QTest::newRow("English, COM255") << QByteArray("[General]\nLanguage=1\nComport=255\n")
                                     << QStringList{"offline / COM255", "<unknown>", "<unknown>"};
}

void TestMainWindow::statusBarWithPortClosed()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, panels);
    files_->WriteIni(ini);
    files_->CreateHelpFile();
    Start();
    // repaint() paints at once instead of waiting for the event loop, so the panels can be
    // compared directly, without the waiting used in startUpWithoutIniFile().
    MainForm->repaint();
    for (int panel = 0; panel < 3; ++panel)
        QCOMPARE(MainForm->StatusPanelText(panel), panels.at(panel));
    QCOMPARE(MainForm->StatusPanelText(3), QString());
}

void TestMainWindow::closingWritesIniAndClosesHelp_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("close box") << "close box";
    QTest::newRow("bt_Ende") << "bt_Ende";
    QTest::newRow("File menu Quit") << "Beenden1";
}

// The three ways of leaving must have the same result: the window hidden, the port closed, the INI
// file written and the help closed, with no dialog in between.
void TestMainWindow::closingWritesIniAndClosesHelp()
{
    QFETCH(QString, way);
    files_->CreateHelpFile();
    Start();
    if (way == "bt_Ende")
        MainForm->bt_Ende->click();
    else if (way == "Beenden1")
        MainForm->Beenden1->trigger();
    else
        MainForm->close();

    QVERIFY(!MainForm->isVisible());
    QVERIFY(!MainForm->CommPort1->Connected());
    QVERIFY(script_->Shown().isEmpty());
    QVERIFY(!files_->IniLines().isEmpty());
    // Exactly one call is allowed, so a way of closing that ran the closing steps twice would fail
    // here. The call names no help file, as it closes all help windows.
    QCOMPARE(help_->calls.size(), 1);
    QCOMPARE(help_->calls.first(), (THelpCall{QString(), HH_CLOSE_ALL, 0}));
}

// Rows give the file before the start, the Tooltips value read from it and the lines after
// closing. Keys already there keep their place and missing ones are added behind them: with only
// Tooltips present, Language, Comport and SetFile follow it.
void TestMainWindow::iniFileWrittenAtClose_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("tooltipsRead");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("no file") << QByteArray() << 1
                             << QStringList{"[General]", "Language=1", "Comport=1", "SetFile=", "Tooltips=1"};
    // A value other than 0 or 1 is read as 1, and that 1 is what goes back into the file, not the
    // 7.
    QTest::newRow("Tooltips 7") << QByteArray("[General]\nTooltips=7\n") << 1
                                << QStringList{"[General]", "Tooltips=1", "Language=1", "Comport=1", "SetFile="};
    QTest::newRow("other sections kept")
        << QByteArray("[Other]\nKey=Value\n[General]\nLanguage=0\nComport=12\nSetFile=/tmp/a.set\nTooltips=0\n")
        << 0
        << QStringList{"[Other]", "Key=Value", "[General]", "Language=0", "Comport=12", "SetFile=/tmp/a.set",
                       "Tooltips=0"};
}

void TestMainWindow::iniFileWrittenAtClose()
{
    QFETCH(QByteArray, before);
    QFETCH(int, tooltipsRead);
    QFETCH(QStringList, after);
    if (!before.isEmpty())
        files_->WriteIni(before);
    files_->CreateHelpFile();
    Start();
    // Compared before closing, so that a wrong value is traced to the reading and not to the
    // writing.
    QCOMPARE(ProgrammInfo.Tooltips, tooltipsRead);
    MainForm->close();
    // The order of the lines counts as well as their content, so the writer must change keys in
    // place and leave foreign sections alone.
    QCOMPARE(files_->IniLines(), after);
}

// Only the call is checked here: the recorder takes it, so the help file may be a mere placeholder
// and no topic has to exist in it.
void TestMainWindow::helpMenuItemOpensMainTopic()
{
    files_->CreateHelpFile();
    Start();
    MainForm->Hilfe2->trigger();
    QCOMPARE(help_->calls.size(), 1);
    QCOMPARE(help_->calls.first(),
             (THelpCall{TProgramFiles::Directory() + HelpFileName, HH_HELP_CONTEXT, 100}));
}

void TestMainWindow::f1InMainWindowOpensMainTopic()
{
    files_->CreateHelpFile();
    Start();
    // Sent to a button inside the window, which must lead to the same context 100 as the menu
    // item.
    QTest::keyClick(MainForm->bt_Connect, Qt::Key_F1);
    QCOMPARE(help_->calls.size(), 1);
    QCOMPARE(help_->calls.first(),
             (THelpCall{TProgramFiles::Directory() + HelpFileName, HH_HELP_CONTEXT, 100}));
}

// A request is served only if the help file is present and the command is HELP_CONTEXT or
// HELP_CONTEXTPOPUP. The other two commands are refused even with the file there.
void TestMainWindow::helpEvent_data()
{
    QTest::addColumn<bool>("helpFile");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("served");
    QTest::newRow("context, file present") << true << HELP_CONTEXT << true;
    QTest::newRow("popup, file present") << true << HELP_CONTEXTPOPUP << true;
    QTest::newRow("keyword, file present") << true << 0x101 << false;
    QTest::newRow("popup position, file present") << true << 0x0D << false;
    QTest::newRow("context, file missing") << false << HELP_CONTEXT << false;
    QTest::newRow("popup, file missing") << false << HELP_CONTEXTPOPUP << false;
}

void TestMainWindow::helpEvent()
{
    QFETCH(bool, helpFile);
    QFETCH(int, command);
    QFETCH(bool, served);
    if (helpFile)
        files_->CreateHelpFile();
    Start();
    // An in-out flag: it goes in as true, and the handler sets it to false when it has opened the
    // help itself. The return value is true in both cases, so only this flag tells them apart.
    bool callHelp = true;
    QVERIFY(MainForm->ApplicationEvents1Help(command, 170, callHelp));
    QCOMPARE(callHelp, !served);
    // A refused request must not reach the help at all, so the record has to be empty.
    if (!served) {
        QVERIFY(help_->calls.isEmpty());
        return;
    }
    QCOMPARE(help_->calls.size(), 1);
    // A popup request is passed on as HH_HELP_CONTEXT too, with its context number 170 unchanged.
    QCOMPARE(help_->calls.first(),
             (THelpCall{TProgramFiles::Directory() + HelpFileName, HH_HELP_CONTEXT, 170}));
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
