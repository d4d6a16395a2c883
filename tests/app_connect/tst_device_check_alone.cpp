// The device check through the device module alone, without any window:
// what RunDeviceCheck tells its report, request by request, and its verdict.
#include "checked_device.h"
#include "peer_device.h"
#include "test_owner.h"

#include "app/device_check.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"

#include <QtTest>

namespace {

// Every report as text: "sent N" after each request, "message ID[suffix]"
// for each finding.
class RecordingReport : public TDeviceCheckReport {
public:
    // Both callbacks append to the same list, so it also keeps the order of requests and findings,
    // which separate counters would lose.
    void RequestsSent(int count) override { said << QString("sent %1").arg(count); }
    void Message(int messageId, const QString& suffix) override
    {
        // The ID arrives without the language added: 160 here, whatever language a window would
        // show it in.
        said << QString("message %1%2").arg(messageId).arg(suffix);
    }
    QStringList said;
};

// Both ends are included: Sent(6, 9) gives "sent 6" to "sent 9".
QStringList Sent(int from, int to)
{
    QStringList sent;
    for (int count = from; count <= to; ++count)
        sent << QString("sent %1").arg(count);
    return sent;
}

} // namespace

Q_DECLARE_METATYPE(NvxConfig)

class TestDeviceCheckAlone : public QObject {
    Q_OBJECT

private slots:
    void verdictAndReport_data();
    void verdictAndReport();
};

void TestDeviceCheckAlone::verdictAndReport_data()
{
    QTest::addColumn<NvxConfig>("device");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<bool>("pulseCtrl");

    QTest::newRow("accepted, in PC mode") << Device(3, 3, 14) << false << 0 << Sent(1, 9) << true;
    // The notice must come between requests 5 and 6, as soon as the version is known, and the
    // check then carries on to request 9.
    QTest::newRow("newer software: told, accepted")
        << Device(1, 3, 12) << false << 0 << Sent(1, 5) + QStringList{"message 160"} + Sent(6, 9) << false;
    QTest::newRow("unknown model: refused with its code")
        << Device(7, 3, 11) << false << 1 << Sent(1, 5) + QStringList{"message 190 [7]"} << false;
    QTest::newRow("no answer") << Device(1, 3, 11) << true << 1 << Sent(1, 1) + QStringList{"message 100"} << false;
}

void TestDeviceCheckAlone::verdictAndReport()
{
    QFETCH(NvxConfig, device);
    QFETCH(bool, silent);
    QFETCH(int, verdict);
    QFETCH(QStringList, said);
    QFETCH(bool, pulseCtrl);
    PeerDevice peer(device);
    peer.silent = silent;
    TestOwner owner;
    CTRQBaseModule module(&owner);
    // The global points to a local object here, so it has to be cleared before this function ends.
    Module = &module;
    ProgrammInfo.ReplyTimeout = 300;
    QCOMPARE(module.Open(peer.SlavePath().toLocal8Bit().constData()), 0);
    ProgrammInfo.Connected = 1;

    RecordingReport report;
    const int result = RunDeviceCheck(module, report);
    // The shared state is put back before the results are compared, because a failing QCOMPARE
    // returns at once and would leave it set for the next row.
    module.Close();
    ProgrammInfo.Connected = 0;
    Module = nullptr;

    QCOMPARE(result, verdict);
    QCOMPARE(report.said, said);
    QCOMPARE(ProgrammInfo.PulseCtrlAvailable, pulseCtrl);
    // X 4 puts the device into PC mode, so a refused device must never have received it.
    QCOMPARE(peer.Count(Request('X', 4)), verdict == 0 ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestDeviceCheckAlone)
#include "tst_device_check_alone.moc"
