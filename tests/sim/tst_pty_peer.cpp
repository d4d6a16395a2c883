// The in-process stand-in of the device answers, like a real one, no sooner
// than a request can have crossed the line.
#include <QtTest>

#include "pty_peer.h"
#include "request_bytes.h"
#include "sim_client.h"

class TestPtyPeer : public QObject {
    Q_OBJECT
private slots:
    void answerWaitsForTheRequestsLineTime_data();
    void answerWaitsForTheRequestsLineTime();
    void bytesWithoutRequestGoAtOnce();
};

void TestPtyPeer::answerWaitsForTheRequestsLineTime_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("2 bytes") << Request('I', 0);
    QTest::newRow("3 bytes") << Request('S', 0x10, 0xAB);
}

// The responder's answer and what the test writes after it come in the order
// written, the first byte not before the request's own line time.
void TestPtyPeer::answerWaitsForTheRequestsLineTime()
{
    QFETCH(QByteArray, request);
    PtyPeer peer;
    peer.SetResponder([&peer](const QByteArray&) {
        peer.Write("AB");
        return QByteArray("CD");
    });
    connect(&peer, &PtyPeer::RequestReceived, &peer, [&peer] { peer.Write("EF"); });
    PortClient port;
    QVERIFY(port.Open(peer.SlavePath()));
    // The peer answers from this thread's events, so they are handled
    // between short reads.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(port.Write(request));
    QByteArray got;
    double firstMs = 0;
    while (got.size() < 6 && clock.elapsed() < 2000) {
        QCoreApplication::processEvents();
        got += port.Read(6 - int(got.size()), 1);
        if (firstMs == 0 && !got.isEmpty())
            firstMs = clock.nsecsElapsed() * 1e-6;
    }
    QCOMPARE(got, QByteArray("EFABCD"));
    const double lineMs = request.size() * 10.0 / 9600 * 1000;
    QVERIFY2(firstMs >= lineMs, qPrintable(QString("first byte after %1 ms").arg(firstMs)));
}

void TestPtyPeer::bytesWithoutRequestGoAtOnce()
{
    PtyPeer peer;
    PortClient port;
    QVERIFY(port.Open(peer.SlavePath()));
    peer.Write("xyz");
    QVERIFY(!peer.Holding());
    QCOMPARE(port.Read(3, 1000), QByteArray("xyz"));
}

QTEST_GUILESS_MAIN(TestPtyPeer)
#include "tst_pty_peer.moc"
