// Connecting and disconnecting again and again leaves nothing behind: after
// a warm-up, fifty more cycles neither grow the process's resident memory
// beyond a small slack nor leave a file descriptor open.
#include "heartbeat.h"
#include "main_window_state.h"
#include "program_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "sim/sim_process.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZAZERA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZAZERA_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

constexpr int WarmUpCycles = 5;
constexpr int MeasuredCycles = 50;
// Heap pages the allocator keeps or returns at its own choice; a leak of a
// window, a port object or a read buffer per cycle is well above it.
constexpr qint64 RssSlackBytes = 1024 * 1024;

qint64 ResidentBytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// Every open descriptor but two: the wake-up event of a thread's event loop
// (Qt starts the threads of its pool when it needs them and lets them go
// again, each with such a descriptor) and the listing's own, closed by the
// time its link is read. A port, a file or a pipe left open shows under its
// own name.
QStringList OpenDescriptors()
{
    QStringList targets;
    const QDir fds("/proc/self/fd");
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (!target.isEmpty() && !target.endsWith("anon_inode:[eventfd]"))
            targets << fd + " -> " + target;
    }
    return targets;
}

// The descriptors in `after` that `before` does not have.
QStringList Added(const QStringList& before, const QStringList& after)
{
    QStringList added;
    for (const QString& entry : after)
        if (!before.contains(entry))
            added << entry;
    return added;
}

} // namespace

class TestCycles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void connectDisconnectLeavesNothingBehind();
};

void TestCycles::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestCycles::connectDisconnectLeavesNothingBehind()
{
    SimProcess sim({"--model", "4", "--no-pacing"});
    QVERIFY2(sim.Started(), qPrintable("the simulator did not start: " + sim.Error()));
    ProgramRig rig;
    QVERIFY2(rig.Start(1, sim.SlavePath()), qPrintable(rig.Error()));
    Heartbeat heartbeat;
    heartbeat.Start();
    auto cycle = [&](int n) {
        QVERIFY2(rig.ConnectAndWaitForRead(), qPrintable(QString("cycle %1: no connection").arg(n)));
        QCOMPARE(ConnectedMismatches(4, 4), QString());
        QVERIFY(rig.ClickConnect());
        QCOMPARE(IdleMismatches(), QString());
    };
    for (int n = 0; n < WarmUpCycles && !QTest::currentTestFailed(); ++n)
        cycle(n);
    const qint64 rssBefore = ResidentBytes();
    const QStringList fdsBefore = OpenDescriptors();
    for (int n = 0; n < MeasuredCycles && !QTest::currentTestFailed(); ++n)
        cycle(WarmUpCycles + n);
    if (QTest::currentTestFailed())
        return;
    const qint64 rssAfter = ResidentBytes();
    const QStringList fdsAfter = OpenDescriptors();
    heartbeat.Stop();

    QCOMPARE(rig.Shown().size(), 0);
    QVERIFY2(heartbeat.LongestGapMs() < Heartbeat::FreezeLimitMs,
             qPrintable(QString("the event loop stood still for %1 ms").arg(heartbeat.LongestGapMs())));
    QCOMPARE(Added(fdsBefore, fdsAfter).join(", "), QString());
    QCOMPARE(fdsAfter.size(), fdsBefore.size());
    QVERIFY(rssBefore > 0 && rssAfter > 0);
#ifndef ZAZERA_ADDRESS_SANITIZER
    QVERIFY2(rssAfter - rssBefore <= RssSlackBytes,
             qPrintable(QString("resident memory grew by %1 KiB in %2 cycles")
                            .arg((rssAfter - rssBefore) / 1024)
                            .arg(MeasuredCycles)));
    qInfo("resident memory grew by %lld KiB", (rssAfter - rssBefore) / 1024);
#else
    // The sanitizer keeps freed memory in quarantine, so resident memory
    // grows whatever the program does; its leak check at exit stands in.
    qInfo("resident memory grew by %lld KiB (not judged under AddressSanitizer)", (rssAfter - rssBefore) / 1024);
#endif
}

ZAZERA_PROGRAM_TEST_MAIN(TestCycles)
#include "tst_cycles.moc"
