// F1 in each of the program's windows asks for the topic of that window:
// the windows with a topic send its context id to the help event, which
// opens the help file at it; the windows without one let F1 pass.
#include "program_rig.h"

#include "app/ListSavePrint.h"
#include "app/trq_aboutbox.h"
#include "app/trq_main.h"
#include "app/trq_setup.h"
#include "device/programm_info.h"
#include "editor/trq_editor.h"
#include "platform/widgets/message_dialog.h"
#include "views/trq_eeprommap.h"

#include <QtTest>
#include <functional>
#include <map>
#include <memory>

namespace {

QWidget* WindowNamed(const QString& name)
{
    static const std::map<QString, std::function<QWidget*()>> windows = {
        {"MainForm", [] { return static_cast<QWidget*>(MainForm); }},
        {"EditForm", [] { return static_cast<QWidget*>(EditForm); }},
        {"SetupForm", [] { return static_cast<QWidget*>(SetupForm); }},
        {"AboutBox1", [] { return static_cast<QWidget*>(AboutBox1); }},
        {"EepromForm", [] { return static_cast<QWidget*>(EepromForm); }},
        {"ListSavePrintForm", [] { return static_cast<QWidget*>(ListSavePrintForm); }},
    };
    const auto window = windows.find(name);
    return window == windows.end() ? nullptr : window->second();
}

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
    QTest::newRow("main window") << "MainForm" << 100;
    QTest::newRow("setup editor") << "EditForm" << 180;
    // No topic of their own: F1 asks for nothing.
    QTest::newRow("settings dialog") << "SetupForm" << 0;
    QTest::newRow("about box") << "AboutBox1" << 0;
    QTest::newRow("EEPROM map") << "EepromForm" << 0;
    QTest::newRow("list window") << "ListSavePrintForm" << 0;
}

void TestContextHelp::f1AsksForTheWindowsTopic()
{
    QFETCH(QString, window);
    QFETCH(int, contextId);
    session_->files.CreateHelpFile();
    CreateProgramWindows();
    QWidget* target = WindowNamed(window);
    QVERIFY2(target, qPrintable(window));
    // Shown without its modal loop: the key reaches it the same way.
    target->show();
    QVERIFY(QTest::qWaitForWindowExposed(target));
    QTest::keyClick(KeyTarget(target), Qt::Key_F1);
    const QList<THelpCall> expected =
        contextId == 0 ? QList<THelpCall>{} : QList<THelpCall>{{TProgramFiles::HelpPath(), HH_HELP_CONTEXT, contextId}};
    QCOMPARE(session_->help->calls, expected);
    target->hide();
}

QTEST_MAIN(TestContextHelp)
#include "tst_context_help.moc"
