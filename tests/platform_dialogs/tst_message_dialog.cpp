/*
 * Checks what a message dialog shows and what it returns, on real widgets. Tests of titles,
 * captions and button roles build a dialog with CreateMessageDlg and inspect it without running
 * it. Tests of keys, clicks and the close box go through RunDialog, which hands over an action
 * first and then blocks in MessageDlg until that action has ended the dialog. The application
 * title and the help handler are shared by the whole process, so init and cleanup reset them
 * around each test. The last three tests put a TDialogScript in scope, which records shown dialogs
 * and can answer them in place of a user.
 */
#include "platform/widgets/help_system.h"
#include "platform/widgets/message_dialog.h"
#include "modal_dialog_driver.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// The data tables below carry these types as columns, and addColumn and QFETCH find a column's
// type through Qt's meta-type system.
Q_DECLARE_METATYPE(TMsgDlgType)
Q_DECLARE_METATYPE(TMsgDlgButtons)

namespace {

// All eleven flags. Their order here has no effect, since they are combined into one set; the
// order on screen is checked in buttonsInOrderWithCaptions.
const TMsgDlgButtons AllButtons = mbYes | mbNo | mbOK | mbCancel | mbAbort | mbRetry | mbIgnore | mbAll | mbNoToAll
                                  | mbYesToAll | mbHelp;

// Shows a real dialog and lets action drive it; returns the modal result.
int RunDialog(TMsgDlgButtons buttons, std::function<void(QWidget*)> action, int helpContext = 0)
{
    // The action has to be registered first, because the call below does not return until the
    // dialog has a result. An action must therefore end by closing the dialog.
    WhenModalDialogRuns(std::move(action));
    return MessageDlg("Text", mtWarning, buttons, helpContext);
}

}  // namespace

class TestMessageDialog : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so the title set by customTitleIsApplicationTitle
    // does not leak into another test.
    void init() { SetApplicationTitle(QString()); }
    // Runs even when a check has failed and left the test early. The handler in
    // helpAsksForContextAndStaysOpen refers to a local list, so it must not stay installed after
    // that test.
    void cleanup() { THelpSystem::SetOnHelp({}); }

    void titleAndIconFollowType_data();
    void titleAndIconFollowType();
    void customTitleIsApplicationTitle();
    void buttonsInOrderWithCaptions();
    void defaultAndEscapeButtons_data();
    void defaultAndEscapeButtons();
    void keysGiveResults_data();
    void keysGiveResults();
    void escapeWithoutEscapeButtonKeepsDialogOpen();
    void buttonsCloseWithTheirResult_data();
    void buttonsCloseWithTheirResult();
    void closeBoxGivesCancel_data();
    void closeBoxGivesCancel();
    void helpAsksForContextAndStaysOpen();
    void textIsPlainWithLineBreaks();
    void centresOnScreen();
    void scriptedAnswerReplacesModalRun();
    void recordingWorksWithoutQueuedAnswer();
    void scriptsNest();
};

void TestMessageDialog::titleAndIconFollowType_data()
{
    QTest::addColumn<TMsgDlgType>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("hasIcon");
    QTest::newRow("warning") << mtWarning << "Warnung" << true;
    QTest::newRow("error") << mtError << "Fehler" << true;
    QTest::newRow("information") << mtInformation << "Information" << true;
    QTest::newRow("confirmation") << mtConfirmation << QString::fromUtf8("Bestätigung") << true;
    // The custom type has no fixed title and no icon; its expected title is read from the
    // application when the table is built.
    QTest::newRow("custom") << mtCustom << QCoreApplication::applicationName() << false;
}

void TestMessageDialog::titleAndIconFollowType()
{
    QFETCH(TMsgDlgType, type);
    QFETCH(QString, title);
    QFETCH(bool, hasIcon);
    const auto dialog = CreateMessageDlg("Text", type, mbOK);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), title);
    // The icon label is found by its object name; the result is null if the dialog has none, as in
    // the custom row, so the pixmap check below needs its guard.
    auto* icon = dialog->findChild<QLabel*>("Image");
    QCOMPARE(icon != nullptr, hasIcon);
    if (icon)
        QVERIFY(!icon->pixmap().isNull());
}

// The warning dialog is built under the same application title and still reads "Warnung", so the
// title reaches only the custom type.
void TestMessageDialog::customTitleIsApplicationTitle()
{
    SetApplicationTitle("ZazERA V1.3");
    QCOMPARE(CreateMessageDlg("Text", mtCustom, mbOK)->windowTitle(), QString("ZazERA V1.3"));
    QCOMPARE(CreateMessageDlg("Text", mtWarning, mbOK)->windowTitle(), QString("Warnung"));
}

void TestMessageDialog::buttonsInOrderWithCaptions()
{
    const auto dialog = CreateMessageDlg("Text", mtConfirmation, AllButtons);
    QStringList names, captions;
    for (const QPushButton* button : dialog->Buttons()) {
        names << button->objectName();
        captions << button->text();
    }
    QCOMPARE(names, QStringList({"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll",
                                 "YesToAll", "Help"}));
    // The positions follow the list of names just compared, for example 5 is Retry and 10 is Help.
    // The ampersand marks the Alt shortcut letter, which OK and Abbrechen do not have.
    QCOMPARE(captions.at(0), QString("&Ja"));
    QCOMPARE(captions.at(1), QString("&Nein"));
    QCOMPARE(captions.at(2), QString("OK"));
    QCOMPARE(captions.at(3), QString("Abbrechen"));
    QCOMPARE(captions.at(5), QString("&Wiederholen"));
    QCOMPARE(captions.at(10), QString("&Hilfe"));
    // Laid out left to right in that order.
    dialog->layout()->activate();
    // The dialog is never shown, so without the explicit activate() the buttons would not have
    // been given their places yet.
    for (int i = 1; i < dialog->Buttons().size(); ++i)
        QVERIFY(dialog->Buttons().at(i - 1)->x() < dialog->Buttons().at(i)->x());
}

// The rows fix an order of preference. OK beats Yes as the default button, and Cancel beats No for
// Escape; a lone OK serves as both. Help, Abort and Ignore take neither role, even if nothing else
// is there.
void TestMessageDialog::defaultAndEscapeButtons_data()
{
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<QString>("escapeButton");
    QTest::newRow("OK, Help") << TMsgDlgButtons(mbOK | mbHelp) << "OK" << "OK";
    QTest::newRow("Yes, No, Help") << TMsgDlgButtons(mbYes | mbNo | mbHelp) << "Yes" << "No";
    QTest::newRow("Yes, No, OK, Cancel") << TMsgDlgButtons(mbYes | mbNo | mbOK | mbCancel) << "OK" << "Cancel";
    QTest::newRow("Retry, Cancel") << TMsgDlgButtons(mbRetry | mbCancel) << "Retry" << "Cancel";
    QTest::newRow("Abort, Ignore") << TMsgDlgButtons(mbAbort | mbIgnore) << "" << "";
    QTest::newRow("Help only") << TMsgDlgButtons(mbHelp) << "" << "";
}

void TestMessageDialog::defaultAndEscapeButtons()
{
    QFETCH(TMsgDlgButtons, buttons);
    QFETCH(QString, defaultButton);
    QFETCH(QString, escapeButton);
    const auto dialog = CreateMessageDlg("Text", mtWarning, buttons);
    // Either button may be null, which the table writes as an empty name.
    QCOMPARE(dialog->DefaultButton() ? dialog->DefaultButton()->objectName() : QString(), defaultButton);
    QCOMPARE(dialog->EscapeButton() ? dialog->EscapeButton()->objectName() : QString(), escapeButton);
    // The accessor alone would not show that Qt knows the button as the default one, so its own
    // flag is checked too.
    if (dialog->DefaultButton())
        QVERIFY(dialog->DefaultButton()->isDefault());
}

// The results are written as plain numbers, so a changed constant fails here as well: 1 OK, 2
// Cancel, 4 Retry, 6 Yes, 7 No. Keys travel as int and are cast back in the test.
void TestMessageDialog::keysGiveResults_data()
{
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Escape, Yes No Help") << TMsgDlgButtons(mbYes | mbNo | mbHelp) << int(Qt::Key_Escape) << 7;
    QTest::newRow("Escape, OK") << TMsgDlgButtons(mbOK) << int(Qt::Key_Escape) << 1;
    QTest::newRow("Escape, OK Cancel") << TMsgDlgButtons(mbOK | mbCancel) << int(Qt::Key_Escape) << 2;
    QTest::newRow("Return, Yes No Help") << TMsgDlgButtons(mbYes | mbNo | mbHelp) << int(Qt::Key_Return) << 6;
    QTest::newRow("Return, Retry Cancel") << TMsgDlgButtons(mbRetry | mbCancel) << int(Qt::Key_Return) << 4;
}

void TestMessageDialog::keysGiveResults()
{
    QFETCH(TMsgDlgButtons, buttons);
    QFETCH(int, key);
    QFETCH(int, result);
    QCOMPARE(RunDialog(buttons, [key](QWidget* dialog) { PressDialogKey(dialog, Qt::Key(key)); }), result);
}

void TestMessageDialog::escapeWithoutEscapeButtonKeepsDialogOpen()
{
    // The state is stored and checked after the run. A failing QVERIFY inside the action would
    // only leave the lambda and skip the click that ends the dialog.
    bool stillOpen = false;
    const int result = RunDialog(mbAbort | mbIgnore, [&stillOpen](QWidget* dialog) {
        PressDialogKey(dialog, Qt::Key_Escape);
        stillOpen = dialog->isVisible();
        ClickDialogButton(dialog, "Ignore");
    });
    QVERIFY(stillOpen);
    QCOMPARE(result, int(mrIgnore));
}

void TestMessageDialog::buttonsCloseWithTheirResult_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    // Help is left out because it does not close the dialog. The names stay C strings, as newRow
    // needs one for the row's label.
    const QList<std::pair<const char*, int>> rows = {{"OK", 1},    {"Cancel", 2}, {"Abort", 3},   {"Retry", 4},
                                                     {"Ignore", 5}, {"Yes", 6},    {"No", 7},      {"All", 8},
                                                     {"NoToAll", 9}, {"YesToAll", 10}};
    for (const auto& [name, result] : rows)
        QTest::newRow(name) << QString(name) << result;
}

void TestMessageDialog::buttonsCloseWithTheirResult()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    // Each row shows the full set of buttons, so the result can depend only on the one that is
    // clicked.
    QCOMPARE(RunDialog(AllButtons, [button](QWidget* dialog) { ClickDialogButton(dialog, button); }), result);
}

void TestMessageDialog::closeBoxGivesCancel_data()
{
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::newRow("OK") << TMsgDlgButtons(mbOK);
    QTest::newRow("Yes, No") << TMsgDlgButtons(mbYes | mbNo);
    QTest::newRow("Yes, No, Help") << TMsgDlgButtons(mbYes | mbNo | mbHelp);
}

// The close box does not follow the Escape button: with Yes and No, Escape gives 7 (No), but
// closing the window gives mrCancel although there is no Cancel button.
void TestMessageDialog::closeBoxGivesCancel()
{
    QFETCH(TMsgDlgButtons, buttons);
    QCOMPARE(RunDialog(buttons, [](QWidget* dialog) { dialog->close(); }), int(mrCancel));
}

void TestMessageDialog::helpAsksForContextAndStaysOpen()
{
    QList<std::pair<int, int>> requests;
    // Records each request, so the comparison below also fails if Help is asked for twice.
    THelpSystem::SetOnHelp([&requests](int command, int data, bool& callHelp) {
        requests.append({command, data});
        callHelp = false;
        return true;
    });
    bool stillOpen = false;
    const int result = RunDialog(
        mbYes | mbNo | mbHelp,
        [&stillOpen](QWidget* dialog) {
            // Visibility is read between the two clicks: after Help the dialog must still be
            // there, and No then ends the modal run.
            ClickDialogButton(dialog, "Help");
            stillOpen = dialog->isVisible();
            ClickDialogButton(dialog, "No");
        },
        1000);
    QVERIFY(stillOpen);
    // The extra parentheses keep the commas of the template and the braces from being taken as
    // separate macro arguments.
    QCOMPARE(requests, (QList<std::pair<int, int>>{{HELP_CONTEXT, 1000}}));
    QCOMPARE(result, int(mrNo));
}

// The label gets plain line feeds and shows the tags as literal characters, while Text() still
// returns the string as it was passed in, carriage return included.
void TestMessageDialog::textIsPlainWithLineBreaks()
{
    const auto dialog = CreateMessageDlg("First line\r\n<b>second</b> line", mtError, mbOK);
    auto* label = dialog->findChild<QLabel*>("Message");
    QVERIFY(label);
    QCOMPARE(label->text(), QString("First line\n<b>second</b> line"));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(dialog->Text(), QString("First line\r\n<b>second</b> line"));
}

void TestMessageDialog::centresOnScreen()
{
    QPoint dialogCentre;
    RunDialog(mbOK, [&dialogCentre](QWidget* dialog) {
        // The position is read while the dialog is open, before the click closes it.
        dialogCentre = dialog->geometry().center();
        ClickDialogButton(dialog, "OK");
    });
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The tolerance is the sum of both offsets: 15 pixels across and 25 down just pass. geometry()
    // leaves out the window frame, so an exact match cannot be expected.
    QVERIFY2((dialogCentre - screenCentre).manhattanLength() <= 40,
             qPrintable(QString("dialog centre %1,%2").arg(dialogCentre.x()).arg(dialogCentre.y())));
}

void TestMessageDialog::scriptedAnswerReplacesModalRun()
{
    TDialogScript script;
    // The answer is queued before ShowModal, which then returns it at once and uses it up; the
    // dialog never becomes visible.
    script.Answer(mrNo);
    const auto dialog = CreateMessageDlg("Continue?\r\nReally?", mtWarning, mbYes | mbNo | mbHelp);
    dialog->SetHelpContext(1009);
    QCOMPARE(dialog->ShowModal(), int(mrNo));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(script.PendingAnswers(), 0);
    QCOMPARE(script.Shown().size(), 1);
    // The record holds what the user would have seen, with the text in its original form and the
    // buttons in display order, Help last.
    const TShownDialog& shown = script.Shown().first();
    QCOMPARE(shown.title, QString("Warnung"));
    QCOMPARE(shown.text, QString("Continue?\r\nReally?"));
    QCOMPARE(shown.type, mtWarning);
    QCOMPARE(shown.buttonNames, QStringList({"Yes", "No", "Help"}));
    QCOMPARE(shown.buttonCaptions, QStringList({"&Ja", "&Nein", "&Hilfe"}));
    QCOMPARE(shown.defaultButton, QString("Yes"));
    QCOMPARE(shown.escapeButton, QString("No"));
    QCOMPARE(shown.helpContext, 1009);
}

// With no answer queued the script only listens: the real dialog runs and is closed by the action,
// and it is still recorded once.
void TestMessageDialog::recordingWorksWithoutQueuedAnswer()
{
    TDialogScript script;
    const int result = RunDialog(mbOK | mbHelp, [](QWidget* dialog) { ClickDialogButton(dialog, "OK"); }, 1002);
    QCOMPARE(result, int(mrOk));
    QCOMPARE(script.Shown().size(), 1);
    QCOMPARE(script.Shown().first().buttonNames, QStringList({"OK", "Help"}));
    QCOMPARE(script.Shown().first().helpContext, 1002);
}

void TestMessageDialog::scriptsNest()
{
    TDialogScript outer;
    outer.Answer(mrYes);
    {
        // While the inner script lives it takes both the answer and the record, although the outer
        // one already has an answer waiting. When it goes out of scope the outer script is in
        // charge again, and its list holds only the dialog shown after that.
        TDialogScript inner;
        inner.Answer(mrNo);
        QCOMPARE(MessageDlg("Inner", mtConfirmation, mbYes | mbNo, 0), int(mrNo));
        QCOMPARE(inner.Shown().size(), 1);
    }
    QCOMPARE(MessageDlg("Outer", mtConfirmation, mbYes | mbNo, 0), int(mrYes));
    QCOMPARE(outer.Shown().size(), 1);
    QCOMPARE(outer.Shown().first().text, QString("Outer"));
}

QTEST_MAIN(TestMessageDialog)
#include "tst_message_dialog.moc"
