// The setup report in the program's list window: shown beside the modal
// editor, usable there, and closed together with the editor.
#include "app/ListSavePrint.h"
#include "app/app_windows.h"
#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "editor/trq_editor.h"
#include "platform/widgets/message_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class TestReportWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reportStandsBesideTheEditorAndClosesWithIt_data();
    void reportStandsBesideTheEditorAndClosesWithIt();

private:
    std::unique_ptr<TDialogScript> script_;
};

void TestReportWindow::init()
{
    script_ = std::make_unique<TDialogScript>();
    for (int i = 0; i < 4; ++i)
        script_->Answer(mrOk);  // the warning about the missing help file
    CreateApplicationWindows();
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
}

void TestReportWindow::cleanup()
{
    DestroyApplicationWindows();
    script_.reset();
}

void TestReportWindow::reportStandsBesideTheEditorAndClosesWithIt_data()
{
    QTest::addColumn<QString>("closeButton");
    QTest::newRow("Cancel") << "bt_Cancel";
    QTest::newRow("OK") << "bt_OK";
}

void TestReportWindow::reportStandsBesideTheEditorAndClosesWithIt()
{
    QFETCH(QString, closeButton);
    ProgrammInfo.ChannelCount = 2;
    ProgrammInfo.Language = 0;
    EditForm->ChannelSet(2);
    EditForm->LangSet(0);
    EditForm->open();
    QVERIFY(QTest::qWaitForWindowExposed(EditForm));

    EditForm->findChild<QPushButton*>("bt_Report")->click();

    QVERIFY(ListSavePrintForm->isVisible());
    QCOMPARE(ListSavePrintForm->windowTitle(), QString::fromUtf8("Report Geräteeinstellungen NVX"));
    QVERIFY(ListSavePrintForm->RichEdit1->toPlainText().startsWith("SETUP-EINSTELLUNGEN\n-------------------\n\n"));
    QVERIFY(ListSavePrintForm->RichEdit1->toPlainText().endsWith("\nEnde der Liste"));
    QVERIFY(QTest::qWaitForWindowExposed(ListSavePrintForm));

    // A click through the window system reaches the list window although
    // the editor is modal for the main window.
    QApplication::clipboard()->clear();
    QPushButton* copy = ListSavePrintForm->ButtonClipboard;
    QTest::mouseClick(ListSavePrintForm->windowHandle(), Qt::LeftButton, {},
                      copy->mapTo(ListSavePrintForm, copy->rect().center()));
    QVERIFY(QApplication::clipboard()->text().startsWith("SETUP-EINSTELLUNGEN"));

    script_->Answer(mrYes);  // the transfer question of OK
    EditForm->findChild<QPushButton*>(closeButton)->click();
    QTRY_VERIFY(!EditForm->isVisible());
    QVERIFY(!ListSavePrintForm->isVisible());
}

QTEST_MAIN(TestReportWindow)
#include "tst_report_window.moc"
