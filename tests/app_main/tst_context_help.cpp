// F1 in each of the program's windows asks for the topic of that window:
// the windows with a topic send its context id to the help event, which
// opens the help file at it; the windows without one let F1 pass. The
// focused control carries no id of its own, so a window's pages and modes
// all ask for the window's topic.
#include "program_rig.h"
#include "program_windows.h"

#include <QtTest>
#include <memory>

namespace {

// The control F1 is pressed in: the focused one, else the window itself.
QWidget* KeyTarget(QWidget* window)
{
    QWidget* focus = window->focusWidget();
    return focus ? focus : window;
}

} // namespace

class TestContextHelp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TProgramSession::PrepareApplication(); }
    void init();
    void cleanup() { session_.reset(); }

    void f1AsksForTheWindowsTopic_data();
    void f1AsksForTheWindowsTopic();

private:
    std::unique_ptr<TProgramSession> session_;
};

void TestContextHelp::init() { session_ = std::make_unique<TProgramSession>(true); }

void TestContextHelp::f1AsksForTheWindowsTopic_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("contextId");
    QTest::newRow("main window") << "main window" << 100;
    // The editor's Help button asks for a page's topic; F1 for the editor's.
    QTest::newRow("editor General page") << "editor General page" << 180;
    QTest::newRow("editor channel page") << "editor channel page" << 180;
    // Likewise the overview's: its Help button goes by the mode, F1 not.
    QTest::newRow("overview list") << "overview list" << 160;
    QTest::newRow("overview detail") << "overview detail" << 160;
    QTest::newRow("device data window") << "device data window" << 220;
    QTest::newRow("diagnostic window") << "diagnostic window" << 210;
    // No topic of their own: F1 asks for nothing.
    QTest::newRow("settings dialog") << "settings dialog" << 0;
    QTest::newRow("about box") << "about box" << 0;
    QTest::newRow("list window") << "list window" << 0;
    QTest::newRow("EEPROM map") << "EEPROM map" << 0;
    QTest::newRow("help window") << "help window" << 0;
}

void TestContextHelp::f1AsksForTheWindowsTopic()
{
    QFETCH(QString, window);
    QFETCH(int, contextId);
    session_->files.CreateHelpFile();
    CreateProgramWindows();
    QWidget* target = OpenProgramWindow(window);
    QVERIFY2(target, qPrintable(window));
    QTest::keyClick(KeyTarget(target), Qt::Key_F1);
    const QList<THelpCall> expected =
        contextId == 0 ? QList<THelpCall>{} : QList<THelpCall>{{TProgramFiles::HelpPath(), HH_HELP_CONTEXT, contextId}};
    QCOMPARE(session_->help->calls, expected);
    target->hide();
}

QTEST_MAIN(TestContextHelp)
#include "tst_context_help.moc"
