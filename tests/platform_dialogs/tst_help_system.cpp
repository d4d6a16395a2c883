/*
 * Checks how help requests travel: from direct calls or the F1 key to the installed help handler,
 * and from HtmlHelp to a replaceable backend. F1 routing is installed once for the whole run,
 * while the handler is set before each test and removed after it. The handler notes every request
 * in requests_ and answers with handlerResult_, so tests can compare both what arrived and what
 * the caller got back. Handler and backend are shared by the whole program, so a test that changes
 * them must not leave its own behind.
 */
#include "platform/widgets/help_system.h"
#include "platform/widgets/message_dialog.h"
#include "modal_dialog_driver.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The defaulted comparison lets QCOMPARE compare whole lists of requests, including their order
// and number.
struct THelpRequest {
    int command;
    int data;
    bool operator==(const THelpRequest&) const = default;
};

} // namespace

// Needed to keep lists of this type in a test data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(THelpRequest)

class TestHelpSystem : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { THelpSystem::InstallF1Routing(); }
    void init();
    void cleanup() { THelpSystem::SetOnHelp({}); }

    void contextHelpGoesToHelpEvent();
    void withoutHelpEventNothingIsServed();
    void f1AsksForWindowContext_data();
    void f1AsksForWindowContext();
    void f1InMessageDialogAsksForDialogContext();
    void installingTwiceRoutesOnce();
    void htmlHelpCallsReachReplacedBackend();
    void defaultBackendWithoutFileServesNothing();

private:
    QList<THelpRequest> requests_;
    // Not reset by init(), so a test that sets it to false has to set it back for those that
    // follow.
    bool handlerResult_ = true;
};

void TestHelpSystem::init()
{
    requests_.clear();
    THelpSystem::SetOnHelp([this](int command, int data, bool& callHelp) {
        requests_.append({command, data});
        callHelp = false;
        return handlerResult_;
    });
}

void TestHelpSystem::contextHelpGoesToHelpEvent()
{
    handlerResult_ = true;
    QVERIFY(THelpSystem::ContextHelp(100));
    handlerResult_ = false;
    // The handler's refusal comes back as the result, yet the request must still have reached it
    // and be in the list.
    QVERIFY(!THelpSystem::HelpCommand(HELP_CONTEXTPOPUP, 220));
    QCOMPARE(requests_, (QList<THelpRequest>{{HELP_CONTEXT, 100}, {HELP_CONTEXTPOPUP, 220}}));
    handlerResult_ = true;
}

void TestHelpSystem::withoutHelpEventNothingIsServed()
{
    THelpSystem::SetOnHelp({});
    QVERIFY(!THelpSystem::ContextHelp(100));
}

void TestHelpSystem::f1AsksForWindowContext_data()
{
    QTest::addColumn<QVariant>("windowContext");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<THelpRequest>>("expected");
    QTest::newRow("window with a topic") << QVariant(220) << int(Qt::NoModifier)
                                         << QList<THelpRequest>{{HELP_CONTEXT, 220}};
    // The invalid QVariant means that the property is never set on the window; F1 must then ask
    // for nothing.
    QTest::newRow("window without a topic") << QVariant() << int(Qt::NoModifier) << QList<THelpRequest>{};
    QTest::newRow("Shift+F1 is no help key") << QVariant(220) << int(Qt::ShiftModifier) << QList<THelpRequest>{};
}

void TestHelpSystem::f1AsksForWindowContext()
{
    QFETCH(QVariant, windowContext);
    QFETCH(int, modifiers);
    QFETCH(QList<THelpRequest>, expected);
    QWidget window;
    auto* edit = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(edit);
    if (windowContext.isValid())
        window.setProperty(HelpContextProperty, windowContext);
    window.show();
    edit->setFocus();
    // The key goes to the line edit while the topic is set on the window around it, so the routing
    // has to find the topic from the focused child.
    QTest::keyClick(edit, Qt::Key_F1, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(requests_, expected);
}

void TestHelpSystem::f1InMessageDialogAsksForDialogContext()
{
    WhenModalDialogRuns([](QWidget* dialog) {
        // F1 must leave the dialog open, since the OK click after it is what ends the call with
        // mrOk.
        PressDialogKey(dialog, Qt::Key_F1);
        ClickDialogButton(dialog, "OK");
    });
    QCOMPARE(MessageDlg("Text", mtError, mbOK | mbHelp, 1018), int(mrOk));
    QCOMPARE(requests_, (QList<THelpRequest>{{HELP_CONTEXT, 1018}}));
}

void TestHelpSystem::installingTwiceRoutesOnce()
{
    // Routing is already installed by initTestCase(); if this call added a second route, one key
    // press would be recorded twice.
    THelpSystem::InstallF1Routing();
    QWidget window;
    window.setProperty(HelpContextProperty, 210);
    window.show();
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(requests_.size(), 1);
}

void TestHelpSystem::htmlHelpCallsReachReplacedBackend()
{
    QList<std::tuple<QString, int, int>> calls;
    const THtmlHelpBackend previous = SetHtmlHelpBackend([&calls](const QString& file, int command, int data) {
        calls.append({file, command, data});
        return true;
    });
    QVERIFY(previous);
    QVERIFY(HtmlHelp("/opt/zazera/ZazERA1_3_14_3de.chm", HH_HELP_CONTEXT, 100));
    QVERIFY(HtmlHelp(QString(), HH_CLOSE_ALL, 0));
    // The backend refers to the local list, so it is removed before the list goes out of scope.
    SetHtmlHelpBackend({});
    QCOMPARE(calls, (QList<std::tuple<QString, int, int>>{{"/opt/zazera/ZazERA1_3_14_3de.chm", HH_HELP_CONTEXT, 100},
                                                          {QString(), HH_CLOSE_ALL, 0}}));
}

void TestHelpSystem::defaultBackendWithoutFileServesNothing()
{
    SetHtmlHelpBackend({});
    // Showing a topic needs a help file and fails without one, whereas closing all help windows
    // needs none and succeeds.
    QVERIFY(!HtmlHelp(QString(), HH_HELP_CONTEXT, 100));
    QVERIFY(HtmlHelp(QString(), HH_CLOSE_ALL, 0));
}

QTEST_MAIN(TestHelpSystem)
#include "tst_help_system.moc"
