/*
 * Checks the program's message dialog in two ways: by what it would show, and by what a real one
 * returns. For the first, a script answers in place of the user and its record is compared for
 * title, captions, text and help context. For the second, a callback is armed before the blocking
 * call and then presses keys or buttons in the running dialog. Both depend on the global
 * ProgrammInfo.Language, which the tests set before they open a dialog and which is put back to
 * German after each data row.
 */
#include "device/programm_info.h"
#include "platform/widgets/help_system.h"
#include "shell/custom_dialog.h"
#include "shell/help_contexts.h"
#include "modal_dialog_driver.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QtTest>

// Both types travel through the data tables as QVariant, which needs them declared as metatypes,
// outside any namespace and before their first use in a column.
Q_DECLARE_METATYPE(TMsgDlgType)
Q_DECLARE_METATYPE(TMsgDlgButtons)

namespace {

// Opens one dialog under a script and returns what was recorded of it. The answer is mrOk even for
// button sets without OK, since only the record counts here. If nothing was recorded, value(0)
// gives a default entry, so the caller's comparison fails instead of reading past the end.
TShownDialog ShownBy(TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0)
{
    TDialogScript script;
    script.Answer(mrOk);
    CustomMessageDlg("Text", type, buttons, helpContext);
    return script.Shown().value(0);
}

} // namespace

class TestCustomDialog : public QObject {
    Q_OBJECT

private slots:
    // The custom type has no title of its own and shows the application title, so the two custom
    // rows depend on this string.
    void initTestCase() { SetApplicationTitle("ZazERA V1.3"); }
    // Qt Test runs this after every data row. Language and the help handler are global, and the
    // handler set by the last test refers to a local list that is gone once that test returns.
    void cleanup()
    {
        ProgrammInfo.Language = 0;
        THelpSystem::SetOnHelp({});
    }

    void titleByTypeAndLanguage_data();
    void titleByTypeAndLanguage();
    void captionsByLanguage_data();
    void captionsByLanguage();
    void helpContextIsPassedOn();
    void realDialogResults_data();
    void realDialogResults();
    void helpButtonOpensTopicAndKeepsDialog();
};

void TestCustomDialog::titleByTypeAndLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<TMsgDlgType>("type");
    QTest::addColumn<QString>("title");
    QTest::newRow("German warning") << 0 << mtWarning << "Warnung";
    QTest::newRow("German error") << 0 << mtError << "Fehler";
    QTest::newRow("German information") << 0 << mtInformation << "Information";
    QTest::newRow("German confirmation") << 0 << mtConfirmation << QString::fromUtf8("Bestätigung");
    QTest::newRow("German custom") << 0 << mtCustom << "ZazERA V1.3";
    QTest::newRow("English warning") << 1 << mtWarning << "Warning";
    QTest::newRow("English error") << 1 << mtError << "Error";
    QTest::newRow("English information") << 1 << mtInformation << "Information";
    QTest::newRow("English confirmation") << 1 << mtConfirmation << "Confirmation";
    QTest::newRow("English custom") << 1 << mtCustom << "ZazERA V1.3";
    // Only Language 1 switches the dialog to English.
    QTest::newRow("Language 2 warning") << 2 << mtWarning << "Warnung";
}

void TestCustomDialog::titleByTypeAndLanguage()
{
    QFETCH(int, language);
    QFETCH(TMsgDlgType, type);
    QFETCH(QString, title);
    ProgrammInfo.Language = language;
    QCOMPARE(ShownBy(type, mbOK).title, title);
}

void TestCustomDialog::captionsByLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("German OK, Help") << 0 << TMsgDlgButtons(mbOK | mbHelp) << QStringList{"OK", "&Hilfe"};
    QTest::newRow("English OK, Help") << 1 << TMsgDlgButtons(mbOK | mbHelp) << QStringList{"OK", "&Help"};
    QTest::newRow("German Yes, No, Help")
        << 0 << TMsgDlgButtons(mbYes | mbNo | mbHelp) << QStringList{"&Ja", "&Nein", "&Hilfe"};
    QTest::newRow("English Yes, No, Help")
        << 1 << TMsgDlgButtons(mbYes | mbNo | mbHelp) << QStringList{"&Yes", "&No", "&Help"};
    QTest::newRow("English Retry") << 1 << TMsgDlgButtons(mbRetry) << QStringList{"&Retry"};
    QTest::newRow("English leaves other buttons German")
        << 1 << TMsgDlgButtons(mbCancel | mbIgnore) << QStringList{"Abbrechen", "&Ignorieren"};
    QTest::newRow("Language 2 stays German") << 2 << TMsgDlgButtons(mbYes | mbNo) << QStringList{"&Ja", "&Nein"};
}

void TestCustomDialog::captionsByLanguage()
{
    QFETCH(int, language);
    QFETCH(TMsgDlgButtons, buttons);
    QFETCH(QStringList, captions);
    ProgrammInfo.Language = language;
    QCOMPARE(ShownBy(mtWarning, buttons).buttonCaptions, captions);
}

void TestCustomDialog::helpContextIsPassedOn()
{
    // The constant goes in and the plain number is compared, so a renumbered help context is
    // noticed.
    const TShownDialog shown = ShownBy(mtError, mbOK | mbHelp, HelpContext::NoAnswer);
    QCOMPARE(shown.helpContext, 1002);
    QCOMPARE(shown.text, QString("Text"));
    QCOMPARE(shown.type, mtError);
}

// The expected results are the usual message box codes: 1 OK, 2 Cancel, 6 Yes, 7 No. Escape
// chooses No when there is a No button and no Cancel, and OK when OK stands alone. The close box
// gives 2 even though no Cancel button is shown.
void TestCustomDialog::realDialogResults_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    // Both languages must give the same codes. "Yes" is the button's name and not its caption, so
    // it also finds the German button labelled "&Ja".
    for (int language : {0, 1}) {
        const QByteArray tag = language ? "English " : "German ";
        QTest::newRow(tag + "Escape, Yes No Help")
            << language << TMsgDlgButtons(mbYes | mbNo | mbHelp) << "<Escape>" << 7;
        QTest::newRow(tag + "Escape, OK") << language << TMsgDlgButtons(mbOK) << "<Escape>" << 1;
        QTest::newRow(tag + "close box, Yes No") << language << TMsgDlgButtons(mbYes | mbNo) << "<close>" << 2;
        QTest::newRow(tag + "Yes clicked") << language << TMsgDlgButtons(mbYes | mbNo | mbHelp) << "Yes" << 6;
    }
}

void TestCustomDialog::realDialogResults()
{
    QFETCH(int, language);
    QFETCH(TMsgDlgButtons, buttons);
    QFETCH(QString, action);
    QFETCH(int, result);
    ProgrammInfo.Language = language;
    // Must be armed before CustomMessageDlg, which does not return until the dialog is closed.
    WhenModalDialogRuns([action](QWidget* dialog) {
        if (action == "<Escape>")
            PressDialogKey(dialog, Qt::Key_Escape);
        else if (action == "<close>")
            dialog->close();
        else
            ClickDialogButton(dialog, action);
    });
    QCOMPARE(CustomMessageDlg("Text", mtWarning, buttons, HelpContext::ConfirmDiagnostic), result);
}

void TestCustomDialog::helpButtonOpensTopicAndKeepsDialog()
{
    ProgrammInfo.Language = 1;
    QList<int> contexts;
    // Records the topic asked for and clears callHelp so that no help viewer follows the request.
    THelpSystem::SetOnHelp([&contexts](int command, int data, bool& callHelp) {
        if (command == HELP_CONTEXT)
            contexts << data;
        callHelp = false;
        return true;
    });
    bool stillOpen = false;
    WhenModalDialogRuns([&stillOpen](QWidget* dialog) {
        ClickDialogButton(dialog, "Help");
        // Sampled between the two clicks: had Help closed the dialog, it would no longer be
        // visible here. OK then ends the modal call.
        stillOpen = dialog->isVisible();
        ClickDialogButton(dialog, "OK");
    });
    QCOMPARE(CustomMessageDlg("Text", mtError, mbOK | mbHelp, HelpContext::CorrectUserSetup), int(mrOk));
    QVERIFY(stillOpen);
    // Exactly one topic, that of the context passed in; a second request would make the list
    // longer.
    QCOMPARE(contexts, QList<int>{1018});
}

QTEST_MAIN(TestCustomDialog)
#include "tst_custom_dialog.moc"
