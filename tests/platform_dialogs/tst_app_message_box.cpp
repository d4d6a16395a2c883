/*
 * Checks ApplicationMessageBox in two ways: by operating the real box and by answering it from a
 * script. For the real box an action is registered first, because the call blocks until that
 * action has closed the box; the result code is then compared. A TDialogScript records title, text
 * and buttons of what was shown, and when it holds an answer the call returns that without any
 * user action. Both ways must give the same result codes.
 */
#include "platform/widgets/app_message_box.h"
#include "platform/widgets/message_dialog.h"
#include "modal_dialog_driver.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestAppMessageBox : public QObject {
    Q_OBJECT

private slots:
    void showsCaptionTextAndButtonsWithoutIcon_data();
    void showsCaptionTextAndButtonsWithoutIcon();
    void answers_data();
    void answers();
    void scriptedAnswer();
};

void TestAppMessageBox::showsCaptionTextAndButtonsWithoutIcon_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<QString>("escapeButton");
    // Names identify the buttons, captions are what the user reads; the ampersand marks the
    // shortcut letter, which Cancel does not have.
    QTest::newRow("Retry, Cancel") << MB_RETRYCANCEL << QStringList{"Retry", "Cancel"}
                                   << QStringList{"&Retry", "Cancel"} << "Retry" << "Cancel";
    QTest::newRow("OK") << MB_OK << QStringList{"OK"} << QStringList{"OK"} << "OK" << "OK";
    QTest::newRow("Yes, No") << MB_YESNO << QStringList{"Yes", "No"} << QStringList{"&Yes", "&No"} << "Yes" << "";
}

void TestAppMessageBox::showsCaptionTextAndButtonsWithoutIcon()
{
    QFETCH(int, flags);
    QFETCH(QStringList, names);
    QFETCH(QStringList, captions);
    QFETCH(QString, defaultButton);
    QFETCH(QString, escapeButton);
    // With no answer queued the script only records, and the real box still runs, so both can be
    // examined after one call.
    TDialogScript script;
    // Starts as true so that the test fails if the action never gets to look at the box.
    bool hasIcon = true;
    WhenModalDialogRuns([&hasIcon](QWidget* box) {
        hasIcon = box->findChild<QLabel*>("Image") != nullptr;
        box->close();
    });
    ApplicationMessageBox("RX-TimeOut! Retry?", "Communication Error", flags);
    QVERIFY(!hasIcon);
    QCOMPARE(script.Shown().size(), 1);
    const TShownDialog& shown = script.Shown().first();
    QCOMPARE(shown.title, QString("Communication Error"));
    QCOMPARE(shown.text, QString("RX-TimeOut! Retry?"));
    QCOMPARE(shown.buttonNames, names);
    QCOMPARE(shown.buttonCaptions, captions);
    QCOMPARE(shown.defaultButton, defaultButton);
    QCOMPARE(shown.escapeButton, escapeButton);
    QCOMPARE(shown.helpContext, 0);
}

void TestAppMessageBox::answers_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("Retry clicked") << MB_RETRYCANCEL << "Retry" << IDRETRY;
    QTest::newRow("Cancel clicked") << MB_RETRYCANCEL << "Cancel" << IDCANCEL;
    QTest::newRow("Return on Retry") << MB_RETRYCANCEL << "<Return>" << IDRETRY;
    QTest::newRow("Escape, Retry Cancel") << MB_RETRYCANCEL << "<Escape>" << IDCANCEL;
    QTest::newRow("close box, Retry Cancel") << MB_RETRYCANCEL << "<close>" << IDCANCEL;
    QTest::newRow("OK clicked") << MB_OK << "OK" << IDOK;
    // With a lone OK button the two ways out differ: Escape counts as OK, while the close box
    // gives IDCANCEL. With Retry and Cancel both give IDCANCEL.
    QTest::newRow("Escape, OK") << MB_OK << "<Escape>" << IDOK;
    QTest::newRow("close box, OK") << MB_OK << "<close>" << IDCANCEL;
}

void TestAppMessageBox::answers()
{
    QFETCH(int, flags);
    QFETCH(QString, action);
    QFETCH(int, result);
    // Actions in angle brackets are keys or the close box; any other text is taken as the name of
    // the button to click.
    WhenModalDialogRuns([action](QWidget* box) {
        if (action == "<Return>")
            PressDialogKey(box, Qt::Key_Return);
        else if (action == "<Escape>")
            PressDialogKey(box, Qt::Key_Escape);
        else if (action == "<close>")
            box->close();
        else
            ClickDialogButton(box, action);
    });
    QCOMPARE(ApplicationMessageBox("Text", "Caption", flags), result);
}

void TestAppMessageBox::scriptedAnswer()
{
    TDialogScript script;
    // No action is registered here, so the call can return only because the queued answer stands
    // in for the user.
    script.Answer(IDCANCEL);
    QCOMPARE(ApplicationMessageBox("RX-TimeOut! Retry?", "Communication Error", MB_RETRYCANCEL), IDCANCEL);
    QCOMPARE(script.Shown().size(), 1);
}

QTEST_MAIN(TestAppMessageBox)
#include "tst_app_message_box.moc"
