// An exception that escapes an event handler: the program's application
// object shows its text in the standard error box, the handler ends at the
// throw, and the message loop goes on. This executable runs on the
// program's own application class, so it has its own main().
#include "platform/comm_port.h"
#include "platform/widgets/app_message_box.h"
#include "platform/widgets/application.h"
#include "platform/widgets/message_dialog.h"
#include "pty_peer.h"

#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

namespace {

using Thrower = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Thrower)

class TestEventExceptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetApplicationTitle(QStringLiteral("ZazERA V1.3")); }
    void applicationIsTheProgramsOwn();
    void exceptionInHandlerIsShownAndLoopGoesOn_data();
    void exceptionInHandlerIsShownAndLoopGoesOn();
    void writeToClosedPortInHandler();
    void dataReceivedHandlerThrowsOnce();
};

void TestEventExceptions::applicationIsTheProgramsOwn()
{
    QVERIFY(qobject_cast<TApplication*>(QCoreApplication::instance()));
}

void TestEventExceptions::exceptionInHandlerIsShownAndLoopGoesOn_data()
{
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("text");
    QTest::newRow("standard exception")
        << Thrower([] { throw std::runtime_error("Cannot create file list.txt"); }) << "Cannot create file list.txt";
    // Anything else is shown with an empty text.
    QTest::newRow("other exception") << Thrower([] { throw 42; }) << QString();
}

void TestEventExceptions::exceptionInHandlerIsShownAndLoopGoesOn()
{
    QFETCH(Thrower, thrower);
    QFETCH(QString, text);
    TDialogScript script;
    script.Answer(IDOK);
    bool handlerWentOn = false;
    int laterTicks = 0;

    QTimer failing;
    failing.setSingleShot(true);
    connect(&failing, &QTimer::timeout, this, [&] {
        thrower();
        handlerWentOn = true;
    });
    QTimer later;
    later.setInterval(10);
    connect(&later, &QTimer::timeout, this, [&] { ++laterTicks; });
    failing.start(0);
    later.start();

    QTRY_VERIFY(laterTicks >= 3);
    QVERIFY(!handlerWentOn);
    QCOMPARE(script.Shown().size(), 1);
    const TShownDialog& box = script.Shown().first();
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, QStringLiteral("ZazERA V1.3"));
    QCOMPARE(box.buttonNames, QStringList{"OK"});
}

void TestEventExceptions::writeToClosedPortInHandler()
{
    TDialogScript script;
    script.Answer(IDOK);
    TCommPort port;
    bool handlerWentOn = false;
    QTimer::singleShot(0, this, [&] {
        const unsigned char request = 'd';
        port.Write(&request, 1);
        handlerWentOn = true;
    });
    QTRY_COMPARE(script.Shown().size(), 1);
    QVERIFY(!handlerWentOn);
    QCOMPARE(script.Shown().first().text, QStringLiteral("Write to a serial port that is not open"));
    // The loop still runs.
    bool ticked = false;
    QTimer::singleShot(0, this, [&] { ticked = true; });
    QTRY_VERIFY(ticked);
}

// The serial port calls its data-received handler from inside Qt's own
// notification; an exception there is shown in the same box, and the port
// goes on delivering what arrives after it.
void TestEventExceptions::dataReceivedHandlerThrowsOnce()
{
    TDialogScript script;
    script.Answer(IDOK);
    PtyPeer peer;
    TCommPort port;
    port.SetCustomPortName(peer.SlavePath());
    port.Open();
    QByteArray delivered;
    int calls = 0;
    port.OnDataReceived = [&](TCommPort*, const unsigned char* buffer, unsigned length) {
        if (++calls == 1)
            throw std::runtime_error("Chunk handler failed");
        delivered.append(reinterpret_cast<const char*>(buffer), length);
    };

    peer.Write("AB");
    QTRY_COMPARE(script.Shown().size(), 1);
    QCOMPARE(script.Shown().first().text, QStringLiteral("Chunk handler failed"));
    QCOMPARE(script.Shown().first().title, QStringLiteral("ZazERA V1.3"));
    QVERIFY(delivered.isEmpty());

    peer.Write("CD");
    QTRY_COMPARE(delivered, QByteArray("CD"));
    peer.Write("EFG");
    QTRY_COMPARE(delivered, QByteArray("CDEFG"));
    QCOMPARE(script.Shown().size(), 1);
    QVERIFY(port.Connected());
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestEventExceptions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_event_exceptions.moc"
