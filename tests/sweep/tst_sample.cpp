// A fixed sample of the stray-byte sweep: every phase on every kind of
// device, its clean run and a few of its nastiest stray places, each case in
// virtual time and judged by the sweep's oracle. A failing row names each
// failing case and what it left wrong; `build/sweep --phase P --kind K
// --trace N` tells case N through.
#include <QtTest>

#include "combo_plan.h"
#include "device_kinds.h"
#include "phases.h"
#include "sweep_sample.h"

class TestSweepSample : public QObject {
    Q_OBJECT
private slots:
    void noCaseLeavesAWrongValue_data();
    void noCaseLeavesAWrongValue();
    void aCaseRunsTheSameEveryTime();
};

// SWEEP_SAMPLE_SHARD=i/n runs every n-th row from the i-th on (from 0), so
// that shards of the sample can run side by side; unset, all rows run.
void TestSweepSample::noCaseLeavesAWrongValue_data()
{
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("kind");
    const QStringList shard = qEnvironmentVariable("SWEEP_SAMPLE_SHARD").split(QLatin1Char('/'));
    const int shards = shard.size() == 2 ? qMax(1, shard[1].toInt()) : 1;
    const int mine = shard.size() == 2 ? shard[0].toInt() : 0;
    int row = 0;
    for (const TPhase& phase : Phases())
        for (const TDeviceKind& kind : DeviceKinds())
            if (row++ % shards == mine)
                QTest::addRow("%s, %s", phase.name, kind.name)
                    << QString::fromLatin1(phase.name) << QString::fromLatin1(kind.name);
}

void TestSweepSample::noCaseLeavesAWrongValue()
{
    QFETCH(QString, phase);
    QFETCH(QString, kind);
    const TComboPlan plan(*FindDeviceKind(kind.toLatin1().constData()), *FindPhase(phase.toLatin1().constData()));
    const std::vector<TSweepCase> cases = SampleCases(plan);
    QVERIFY2(cases.size() >= 2, qPrintable(QStringLiteral("%1 on %2: %3 sample cases, expected the clean run and at least one stray")
                                               .arg(phase, kind).arg(cases.size())));
    QStringList failures;
    for (const TSweepCase& sweepCase : cases)
        if (const TCaseVerdict verdict = plan.Run(sweepCase); verdict.Failed())
            failures << QStringLiteral("%1 [case %2]: %3").arg(plan.Describe(sweepCase)).arg(plan.IndexOf(sweepCase)).arg(verdict.Describe());
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 of %2 cases failed:\n").arg(failures.size()).arg(cases.size())
                                            + failures.join(QLatin1Char('\n'))));
}

// Virtual time and a fresh module and device for each case: the same case
// gives the same line, to the nanosecond, however often and in whatever
// order it runs.
void TestSweepSample::aCaseRunsTheSameEveryTime()
{
    const TComboPlan plan(*FindDeviceKind("pause 15/last"), *FindPhase("main-cycle"));
    const std::vector<TSweepCase> cases = SampleCases(plan);
    const TSweepCase& stray = cases.back();
    const TCaseRun first = plan.RunTraced(stray);
    plan.RunTraced(cases.front());
    const TCaseRun second = plan.RunTraced(stray);
    QCOMPARE(second.trace.writes.size(), first.trace.writes.size());
    QCOMPARE(second.trace.chunks.size(), first.trace.chunks.size());
    QCOMPARE(second.endNs, first.endNs);
    QCOMPARE(second.trace.writes.back().atNs, first.trace.writes.back().atNs);
    QCOMPARE(second.verdict.Describe(), first.verdict.Describe());
}

QTEST_GUILESS_MAIN(TestSweepSample)
#include "tst_sample.moc"
