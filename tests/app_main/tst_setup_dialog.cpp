// The settings dialog as the File menu opens it: its presets from the
// program-wide record, its texts in both languages, the port list, and what
// OK, Cancel, Escape and the close box leave in the record and the main
// window.
#include "program_rig.h"

#include "app/trq_main.h"
#include "app/trq_setup.h"
#include "device/programm_info.h"
#include "platform/widgets/message_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

namespace {

// What the dialog shows, as one line, so that a failing compare says what differs.
QString Presets()
{
    // Each arg call fills the lowest placeholder still open, so the calls must stay in the order
    // of the text: port, enabled state, language index, tooltips.
    return QStringLiteral("port %1 %2, language %3, tooltips %4")
        .arg(SetupForm->cb_Comport->currentText())
        .arg(SetupForm->cb_Comport->isEnabled() ? "enabled" : "disabled")
        .arg(SetupForm->rgSprache->ItemIndex())
        .arg(SetupForm->cbTooltips->isChecked() ? "on" : "off");
}

// A click on the box or circle at the left of a check box or radio button.
void ClickIndicator(QWidget* button)
{
    // The point lies 8 pixels in from the left at half height. A click in the middle of a wide
    // control could land right of its text, where Qt's check boxes and radio buttons do not react.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
}

// The order here is the order of the lists in textsByLanguage_data; a control added or moved in
// one place must be added or moved in the other.
QStringList Texts()
{
    return {SetupForm->windowTitle(),      SetupForm->gb_Comport->title(),    SetupForm->rgSprache->title(),
            SetupForm->GroupBox1->title(), SetupForm->rgSprache->ItemText(0), SetupForm->rgSprache->ItemText(1),
            SetupForm->cbTooltips->text(), SetupForm->ButtonOK->text(),       SetupForm->ButtonCancel->text()};
}

// Reads the program-wide record, not the widgets. Compared with Presets, it tells what a closing
// has stored from what the user had merely picked in the dialog.
QString Record()
{
    return QStringLiteral("Language %1, Comport %2, Tooltips %3")
        .arg(ProgrammInfo.Language)
        .arg(ProgrammInfo.Comport)
        .arg(ProgrammInfo.Tooltips);
}

} // namespace

// QtTest runs init and cleanup around each data row, so a record changed by one row is followed by
// a new session for the next one. The tests reach the windows through the global pointers
// SetupForm and MainForm, which are usable once CreateProgramWindows has run.
class TestSetupDialog : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first session is made.
    void initTestCase() { TProgramSession::PrepareApplication(); }
    void init();
    // QtTest calls this after a failed row too, so the old session is gone before init makes the
    // next.
    void cleanup() { session_.reset(); }

    void windowDesign();
    void portListOfAllPorts();
    void presetsFromRecord_data();
    void presetsFromRecord();
    void textsByLanguage_data();
    void textsByLanguage();
    void closingWays_data();
    void closingWays();
    void connectedKeepsThePort();
    void dialogLanguageFollowsAtNextOpening();
    void helpWarningAfterEveryClosing_data();
    void helpWarningAfterEveryClosing();
    void sessionSavedBesideAnUnstorableSetFile();

private:
    void Start(const QByteArray& ini);

    // Owns the test's files and the script of answers to message dialogs. It exists before the
    // windows do, because both must be prepared before the program starts up.
    std::unique_ptr<TProgramSession> session_;
};

void TestSetupDialog::init() { session_ = std::make_unique<TProgramSession>(); }

// The order matters: the INI file must be in place before the windows are created, as the record
// is filled from it by then. The help file is created so that no warning about it appears;
// helpWarningAfterEveryClosing needs that warning and therefore does not use this method.
void TestSetupDialog::Start(const QByteArray& ini)
{
    session_->files.WriteIni(ini);
    session_->files.CreateHelpFile();
    CreateProgramWindows();
    QVERIFY(ShowMainWindow());
}

void TestSetupDialog::windowDesign()
{
    Start("[General]\nLanguage=0\n");
    QCOMPARE(SetupForm->size(), QSize(272, 242));
    // Qt::Tool is made of several bits and testFlag asks for all of them, so a plain dialog window
    // would not pass.
    QVERIFY(SetupForm->windowFlags().testFlag(Qt::Tool));
    QVERIFY(!SetupForm->cb_Comport->isEditable());
    // Qt makes push buttons in a dialog auto-default unless told otherwise, and Enter would then
    // press one. The row "Enter, then Cancel" of closingWays depends on both properties being off.
    QVERIFY(!SetupForm->ButtonOK->autoDefault() && !SetupForm->ButtonOK->isDefault());
    QVERIFY(!SetupForm->ButtonCancel->autoDefault() && !SetupForm->ButtonCancel->isDefault());
    // The settings dialog has no help topic of its own.
    QVERIFY(!SetupForm->property(HelpContextProperty).isValid());
}

void TestSetupDialog::portListOfAllPorts()
{
    Start("[General]\n");
    // The second run shows that PreRun does not append to a list it has filled before: a list that
    // grew would hold 510 entries instead of 255.
    for (int run = 0; run < 2; ++run) {
        SetupForm->PreRun();
        QComboBox* ports = SetupForm->cb_Comport;
        QCOMPARE(ports->count(), 255);
        QCOMPARE(ports->itemText(0), QStringLiteral("COM1"));
        // The index is one less than the port number, so index 9 is COM10. The order is numeric;
        // sorted as text, COM10 would follow COM1 directly.
        QCOMPARE(ports->itemText(9), QStringLiteral("COM10"));
        QCOMPARE(ports->itemText(254), QStringLiteral("COM255"));
    }
}

void TestSetupDialog::presetsFromRecord_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("connected");
    QTest::addColumn<QString>("presets");
    QTest::newRow("COM12, German, tooltips on") << QByteArray("[General]\nLanguage=0\nComport=12\nTooltips=1\n") << 0
                                                << "port COM12 enabled, language 0, tooltips on";
    QTest::newRow("COM1, English, tooltips off") << QByteArray("[General]\nLanguage=1\nComport=1\nTooltips=0\n") << 0
                                                 << "port COM1 enabled, language 1, tooltips off";
    // This INI text has no Tooltips entry, so the row also checks that tooltips are on by default.
    // Port 255 is the last entry of the list.
    QTest::newRow("COM255 while connected")
        << QByteArray("[General]\nLanguage=1\nComport=255\n") << 1 << "port COM255 disabled, language 1, tooltips on";
}

void TestSetupDialog::presetsFromRecord()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, connected);
    QFETCH(QString, presets);
    Start(ini);
    // Set after Start and before PreRun, which must look at the connection each time it prepares
    // the dialog. Calling PreRun directly fills the controls without running the dialog modally.
    ProgrammInfo.Connected = connected;
    SetupForm->PreRun();
    QCOMPARE(Presets(), presets);
}

void TestSetupDialog::textsByLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("German") << 0 << QStringList{"Einstellungen", "Serielle Schnittstelle",
                                                "Sprache",       "Sonstiges",
                                                "Deutsch",       "Englisch",
                                                "Tooltips",      "OK",
                                                "Cancel"};
    // "Tooltips", "OK" and "Cancel" are the same in both languages, so the other six texts are
    // what tells the two lists apart.
    const QStringList english{"Preferences", "Serial Port", "Language", "Other", "German",
                              "English",     "Tooltips",    "OK",       "Cancel"};
    QTest::newRow("English") << 1 << english;
    QTest::newRow("any other value is English") << 3 << english;
}

void TestSetupDialog::textsByLanguage()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    Start("[General]\n");
    // The windows already exist when the language is changed here, so the texts can match only if
    // PreRun sets them anew from the record.
    ProgrammInfo.Language = language;
    SetupForm->PreRun();
    QCOMPARE(Texts(), texts);
}

void TestSetupDialog::closingWays_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("connectCaption");
    // OK stores all three edits made in closingWays: list index 2 is COM3, the second radio button
    // is language 1, and the tooltips that were on become 0. The rows below expect the INI values
    // 12, 0 and 1 untouched, and with them the German caption.
    QTest::newRow("OK") << "OK"
                        << "Language 1, Comport 3, Tooltips 0"
                        << "Connect";
    QTest::newRow("Cancel") << "Cancel"
                            << "Language 0, Comport 12, Tooltips 1"
                            << "Verbindung herstellen";
    QTest::newRow("close box") << "close box"
                               << "Language 0, Comport 12, Tooltips 1"
                               << "Verbindung herstellen";
    QTest::newRow("Escape") << "Escape"
                            << "Language 0, Comport 12, Tooltips 1"
                            << "Verbindung herstellen";
    // Enter presses no button: the dialog stays open until Cancel.
    QTest::newRow("Enter, then Cancel") << "Enter"
                                        << "Language 0, Comport 12, Tooltips 1"
                                        << "Verbindung herstellen";
}

void TestSetupDialog::closingWays()
{
    QFETCH(QString, way);
    QFETCH(QString, record);
    QFETCH(QString, connectCaption);
    Start("[General]\nLanguage=0\nComport=12\nTooltips=1\n");
    QString shown;
    bool openAfterEnter = false;
    // The handler must be set up before the menu action is triggered, because trigger returns only
    // after the modal dialog has closed. Everything done to the open dialog therefore happens in
    // here.
    WhenModalDialogRuns([&](QWidget* dialog) {
        // Taken before the edits below, so that it holds the presets and not the test's own
        // choices.
        shown = Presets();
        SetupForm->cb_Comport->setCurrentIndex(2);
        ClickIndicator(SetupForm->rgSprache->Button(1));
        ClickIndicator(SetupForm->cbTooltips);
        if (way == "OK") {
            ClickDialogButton(dialog, "ButtonOK");
        } else if (way == "Cancel") {
            ClickDialogButton(dialog, "ButtonCancel");
        } else if (way == "close box") {
            dialog->close();
        } else if (way == "Escape") {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            QTest::keyClick(SetupForm->cb_Comport, Qt::Key_Return);
            // Kept in a variable and checked after the dialog has ended: a failing QVERIFY in here
            // would leave just the lambda, before the click on Cancel, and the dialog would stay
            // open.
            openAfterEnter = dialog->isVisible();
            ClickDialogButton(dialog, "ButtonCancel");
        }
    });
    // Goes through the menu action itself, so its connection to the handler is tested as well; the
    // other tests call Einstellungen1Click directly.
    MainForm->Einstellungen1->trigger();
    QCOMPARE(shown, QStringLiteral("port COM12 enabled, language 0, tooltips on"));
    QVERIFY(!SetupForm->isVisible());
    QCOMPARE(Record(), record);
    // The main window has taken the language at once.
    QCOMPARE(MainForm->bt_Connect->text(), connectCaption);
    // In the other rows the flag keeps its initial false and says nothing.
    if (way == "Enter")
        QVERIFY(openAfterEnter);
    QVERIFY(session_->script->Shown().isEmpty());
}

void TestSetupDialog::connectedKeepsThePort()
{
    Start("[General]\nLanguage=0\nComport=12\n");
    // Only the record is told of a connection; that is enough to disable the port list and to give
    // the connect button its "Disconnect" caption.
    ProgrammInfo.Connected = 1;
    QString shown;
    WhenModalDialogRuns([&](QWidget* dialog) {
        shown = Presets();
        ClickIndicator(SetupForm->rgSprache->Button(1));
        ClickDialogButton(dialog, "ButtonOK");
    });
    MainForm->Einstellungen1Click();
    QCOMPARE(shown, QStringLiteral("port COM12 disabled, language 0, tooltips on"));
    // OK with a disabled port list must write back the same port, 12, while the new language is
    // still taken. Tooltips is 1 by default, as the INI text does not name it.
    QCOMPARE(Record(), QStringLiteral("Language 1, Comport 12, Tooltips 1"));
    QCOMPARE(MainForm->bt_Connect->text(), QStringLiteral("Disconnect"));
}

void TestSetupDialog::dialogLanguageFollowsAtNextOpening()
{
    Start("[General]\nLanguage=0\n");
    QStringList titles;
    QPoint offCentre;
    WhenModalDialogRuns([&](QWidget* dialog) {
        titles << dialog->windowTitle();
        // Measured while the dialog is open and compared after it has closed. The limit is on the
        // sum of both distances: an offset of 1,1 passes, one of 2,1 does not.
        offCentre = dialog->frameGeometry().center() - MainForm->frameGeometry().center();
        ClickIndicator(SetupForm->rgSprache->Button(1));
        ClickDialogButton(dialog, "ButtonOK");
    });
    MainForm->Einstellungen1Click();
    // OK has stored English, yet the closed dialog keeps its German title: its own texts change
    // when it is next opened, which the second run below shows.
    QCOMPARE(SetupForm->windowTitle(), QStringLiteral("Einstellungen"));
    // Centred on the main window.
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    WhenModalDialogRuns([&](QWidget* dialog) {
        titles << dialog->windowTitle();
        ClickDialogButton(dialog, "ButtonCancel");
    });
    MainForm->Einstellungen1Click();
    QCOMPARE(titles, (QStringList{"Einstellungen", "Preferences"}));
}

void TestSetupDialog::helpWarningAfterEveryClosing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("OK") << "ButtonOK";
    QTest::newRow("Cancel") << "ButtonCancel";
}

void TestSetupDialog::helpWarningAfterEveryClosing()
{
    QFETCH(QString, button);
    session_->files.WriteIni("[General]\nLanguage=1\n");
    // Queued before the windows are created, because the first warning comes up during that call.
    session_->script->Answer(mrOk);
    CreateProgramWindows();
    QCOMPARE(session_->script->Shown().size(), 1);
    for (int closing = 1; closing <= 2; ++closing) {
        // One more answer for each closing, since the warning returns after Cancel as well as
        // after OK. The count of shown dialogs goes from 1 at startup to 2 and then 3.
        session_->script->Answer(mrOk);
        WhenModalDialogRuns([&](QWidget* dialog) { ClickDialogButton(dialog, button); });
        MainForm->Einstellungen1Click();
        QCOMPARE(session_->script->Shown().size(), 1 + closing);
        QCOMPARE(session_->script->Shown().last().text,
                 QStringLiteral("Help file is missing: ") + TProgramFiles::Directory() + "ZazERA1_3_14_3de.chm");
        QVERIFY(!MainForm->Hilfe2->isEnabled());
    }
}

// The settings changed in the dialog reach the file at close even when the
// last setup file's path cannot be stored in it; that one value keeps its old
// bytes, and the user is told the save was incomplete.
void TestSetupDialog::sessionSavedBesideAnUnstorableSetFile()
{
    // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
    // and the f of the next part is one.
    Start("[General]\nLanguage=0\nComport=12\nSetFile=C:\\Daten\\Pr\xFC" "fung.set\nTooltips=1\n");
    WhenModalDialogRuns([&](QWidget* dialog) {
        SetupForm->cb_Comport->setCurrentIndex(2);
        ClickIndicator(SetupForm->rgSprache->Button(1));
        ClickIndicator(SetupForm->cbTooltips);
        ClickDialogButton(dialog, "ButtonOK");
    });
    MainForm->Einstellungen1Click();
    // As the editor leaves it after saving a setup file under this name.
    ProgrammInfo.SetFile = QString::fromUtf8("/home/user/Мера.set");
    // The answer has to wait in the script before close is called, as the warning appears while
    // the window is closing.
    session_->script->Answer(mrOk);
    MainForm->close();

    QFile ini(TProgramFiles::IniPath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // Comparing the whole file also checks that the entries keep their order and that nothing is
    // added: Language, Comport and Tooltips are new, the SetFile line between them is byte for
    // byte the old one.
    QCOMPARE(ini.readAll(),
             QByteArray("[General]\nLanguage=1\nComport=3\nSetFile=C:\\Daten\\Pr\xFC" "fung.set\nTooltips=0\n"));
    QCOMPARE(session_->script->Shown().size(), 1);
    const TShownDialog& shown = session_->script->Shown().first();
    QCOMPARE(shown.text, QStringLiteral("Unable to save INI File to disk"));
    QCOMPARE(shown.title, QStringLiteral("Warning"));
    QCOMPARE(shown.type, mtWarning);
    QCOMPARE(shown.helpContext, 1023);
}

// The tests need widgets, so this main function creates an application object. The class is
// declared in a source file, which is why its moc output is included below.
QTEST_MAIN(TestSetupDialog)
#include "tst_setup_dialog.moc"
