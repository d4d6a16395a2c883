// The line's account on scripted times: which bytes count towards a reply,
// which replies may be used, how late this device is, and when a request
// may go out.
#include "device/line_ledger.h"

#include <QtTest>

namespace {

using TReply = TLineLedger::TReply;

// One event on the line, at a time in microseconds.
struct LineEvent {
    enum Kind { Send, Arrive, Take, Abandon, Wrong, Sequence } kind;
    std::int64_t us = 0;
    int a = 0; // Send: request bytes; Arrive: chunk bytes; Take: bytes received
    int b = 0; // Take: reply length
};

struct LineOutcome {
    QString counted;  // per arrival: 1 counted, 0 came too soon
    QString replies;  // per take: C complete (+ if it showed the one before good), A awaited, U untrusted
    bool inStep;
    bool spoiled;
    bool readyAtEnd;
    bool sequenceInStep;
    int quietGapMs;
    bool operator==(const LineOutcome&) const = default;
};

char* toString(const LineOutcome& o)
{
    return qstrdup(QStringLiteral("counted %1, replies %2, in step %3, spoiled %4, ready %5, sequence %6, gap %7 ms")
                       .arg(o.counted, o.replies)
                       .arg(o.inStep)
                       .arg(o.spoiled)
                       .arg(o.readyAtEnd)
                       .arg(o.sequenceInStep)
                       .arg(o.quietGapMs)
                       .toLatin1()
                       .constData());
}

constexpr int ReplyTimeoutMs = 1000;

void TakeOrDrop(TLineLedger& line, const LineEvent& e, QString& replies)
{
    const TReply judged = line.Judge(e.a, e.b);
    if (judged == TReply::Complete)
        replies += line.ReplyTaken() ? QStringLiteral("C+") : QStringLiteral("C");
    else if (judged == TReply::Untrusted) {
        line.ReplyDropped();
        replies += u'U';
    } else {
        replies += u'A';
    }
}

LineOutcome Run(const QList<LineEvent>& events, std::int64_t endUs)
{
    TLineLedger line;
    line.Reset(ReplyTimeoutMs);
    LineOutcome o{};
    for (const LineEvent& e : events) {
        const std::int64_t ns = e.us * 1000;
        switch (e.kind) {
        case LineEvent::Send: line.RequestSent(e.a, ns); break;
        case LineEvent::Arrive: o.counted += line.BytesArrived(e.a, ns) ? u'1' : u'0'; break;
        case LineEvent::Take: TakeOrDrop(line, e, o.replies); break;
        case LineEvent::Abandon: line.ReplyAbandoned(); break;
        case LineEvent::Wrong: line.ReplyFoundWrong(); break;
        case LineEvent::Sequence: line.BeginSequence(); break;
        }
    }
    o.inStep = line.InStep();
    o.spoiled = line.Spoiled();
    o.readyAtEnd = line.ReadyToSend(endUs * 1000);
    o.sequenceInStep = line.SequenceInStep();
    o.quietGapMs = static_cast<int>(line.QuietGapNs() / 1000000);
    return o;
}

LineEvent Send(std::int64_t us, int bytes = 2) { return {LineEvent::Send, us, bytes}; }
LineEvent Arrive(std::int64_t us, int bytes = 1) { return {LineEvent::Arrive, us, bytes}; }
LineEvent Take(int received, int length) { return {LineEvent::Take, 0, received, length}; }
LineEvent Abandon() { return {LineEvent::Abandon}; }
LineEvent Wrong() { return {LineEvent::Wrong}; }
LineEvent Sequence() { return {LineEvent::Sequence}; }

// One clean exchange: a 2-byte request at `us`, a 1-byte reply `lateUs`
// past the request's line time and its own (3.125 ms, rounded up).
QList<LineEvent> Exchange(std::int64_t us, std::int64_t lateUs = 1000)
{
    return {Send(us), Arrive(us + 3126 + lateUs), Take(1, 1)};
}

// Clean exchanges from `first` to `last`, one every `everyUs`.
QList<LineEvent> Exchanges(std::int64_t first, std::int64_t last, std::int64_t everyUs)
{
    QList<LineEvent> events;
    for (std::int64_t us = first; us <= last; us += everyUs)
        events += Exchange(us);
    return events;
}

// 20 ms of quiet, the least there is.
constexpr std::int64_t QuietUs = TLineLedger::MinQuietGapNs / 1000;

} // namespace

class TestLineLedger : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
};

void TestLineLedger::rules_data()
{
    QTest::addColumn<QList<LineEvent>>("events");
    QTest::addColumn<qint64>("endUs");
    QTest::addColumn<LineOutcome>("expected");

    QTest::newRow("clean exchange, next request at once")
        << QList<LineEvent>{Send(0), Arrive(3200, 3), Arrive(6000, 3), Take(6, 6)} << qint64(6001)
        << LineOutcome{"11", "C+", true, false, true, true, 20};
    QTest::newRow("byte before a 2-byte request is through: dropped, wait for quiet")
        << QList<LineEvent>{Send(0), Arrive(2000), Arrive(2100)} << qint64(2100 + QuietUs - 1)
        << LineOutcome{"01", "", false, true, false, false, 20};
    QTest::newRow("... and after the quiet gap the line is ready")
        << QList<LineEvent>{Send(0), Arrive(2000)} << qint64(2084 + QuietUs)
        << LineOutcome{"0", "", false, true, true, false, 20};
    QTest::newRow("a send on the quiet line starts clean")
        << QList<LineEvent>{Send(0), Arrive(1000), Send(3000 + QuietUs), Arrive(3000 + QuietUs + 3000)}
        << qint64(3000 + QuietUs + 3001) << LineOutcome{"01", "", true, false, true, false, 20};
    QTest::newRow("a 3-byte request takes 3.125 ms on the line")
        << QList<LineEvent>{Send(0, 3), Arrive(3100), Send(50000, 3), Arrive(50000 + 3130)} << qint64(90000)
        << LineOutcome{"01", "", true, false, true, false, 20};
    QTest::newRow("more bytes than the reply when judged: untrusted, out of step")
        << QList<LineEvent>{Send(0), Arrive(14000, 11), Take(11, 10)} << qint64(14001)
        << LineOutcome{"1", "U", false, false, false, false, 20};
    QTest::newRow("a reply not yet complete is awaited")
        << QList<LineEvent>{Send(0), Arrive(5000, 4), Take(4, 6)} << qint64(5001)
        << LineOutcome{"1", "A", true, false, true, true, 20};
    QTest::newRow("a byte while no reply is awaited: counted, out of step")
        << QList<LineEvent>{Send(0), Arrive(5000), Take(1, 1), Arrive(6000)} << qint64(6000 + QuietUs - 1)
        << LineOutcome{"11", "C+", false, false, false, false, 20};
    QTest::newRow("a late byte after the wait gave up")
        << QList<LineEvent>{Send(0), Abandon(), Arrive(900000)} << qint64(900001)
        << LineOutcome{"1", "", false, false, false, false, 20};
    QTest::newRow("a wrong reply reported: ready only after quiet")
        << QList<LineEvent>{Send(0), Arrive(12000, 10), Take(10, 10), Wrong()} << qint64(12000 + QuietUs)
        << LineOutcome{"1", "C+", false, false, true, false, 20};

    // A take shows the one before it good only when nothing came against
    // the line in between.
    QTest::newRow("a take after a dropped reply shows nothing good; the next one does")
        << (QList<LineEvent>{Send(0), Arrive(3000), Take(2, 1)} + Exchange(100000) + Exchange(200000))
        << qint64(300000) << LineOutcome{"111", "UCC+", true, false, true, false, 20};
    QTest::newRow("a take after a wrong reply shows nothing good")
        << (QList<LineEvent>{Send(0), Arrive(12000, 10), Take(10, 10), Wrong()} + Exchange(100000))
        << qint64(200000) << LineOutcome{"11", "C+C", true, false, true, false, 20};

    // How late this device is: its replies begin 100 ms past the request's
    // line time; the quiet wait outlasts that (100 + 25 + 10 ms).
    QTest::newRow("a late device's good reply widens the quiet gap")
        << Exchange(0, 100000) << qint64(1) << LineOutcome{"1", "C+", true, false, true, true, 135};
    QTest::newRow("a pause inside a reply widens it too")
        << QList<LineEvent>{Send(0), Arrive(4200, 1), Arrive(4200 + 61042, 1), Take(2, 2)} << qint64(1)
        << LineOutcome{"11", "C+", true, false, true, true, 85};
    // A device that pauses inside its replies waits for a quiet gap now and
    // then, in step or not: a splice before its pause would show nothing.
    const QList<LineEvent> pausing{Send(0), Arrive(4200, 1), Arrive(4200 + 61042, 1), Take(2, 2)};
    QTest::newRow("a pausing device, in step, before its quiet check is due")
        << pausing + Exchanges(100000, 400000, 50000) << qint64(450000)
        << LineOutcome{"11" + QString(7, u'1'), "C+" + QString("C+").repeated(7), true, false, true, true, 85};
    QTest::newRow("... and once it is due")
        << pausing + Exchanges(100000, 550000, 50000) << qint64(560000)
        << LineOutcome{"11" + QString(10, u'1'), "C+" + QString("C+").repeated(10), true, false, false, true, 85};
    QTest::newRow("a device that only starts late has no quiet check")
        << (Exchange(0, 100000) + Exchange(200000, 100000)) << qint64(900000)
        << LineOutcome{"11", "C+C+", true, false, true, true, 135};
    QTest::newRow("a dropped reply teaches nothing")
        << QList<LineEvent>{Send(0), Arrive(4000), Arrive(400000), Take(2, 1)} << qint64(1)
        << LineOutcome{"11", "U", false, false, false, false, 20};
    QTest::newRow("the quiet gap never exceeds the reply time-out")
        << Exchange(0, 2000000) << qint64(1) << LineOutcome{"1", "C+", true, false, true, true, ReplyTimeoutMs};
    QTest::newRow("after a spoil the late device's reply may still come: quiet from the request's end")
        << (Exchange(0, 100000) + QList<LineEvent>{Send(200000), Arrive(201000)})
        << qint64(200000 + 2083 + 135000 - 1) << LineOutcome{"10", "C+", false, true, false, false, 135};
    QTest::newRow("... and is over a quiet gap after the request's end")
        << (Exchange(0, 100000) + QList<LineEvent>{Send(200000), Arrive(201000)})
        << qint64(200000 + 2083 + 135000 + 2) << LineOutcome{"10", "C+", false, true, true, false, 135};

    // A sequence stays in step only if nothing comes against the line from
    // its first request on; what came before it does not count.
    QTest::newRow("a clean sequence")
        << (QList<LineEvent>{Sequence()} + Exchange(0) + Exchange(10000)) << qint64(20000)
        << LineOutcome{"11", "C+C+", true, false, true, true, 20};
    QTest::newRow("a sequence with a byte after its last reply")
        << (QList<LineEvent>{Sequence()} + Exchange(0) + QList<LineEvent>{Arrive(9000)}) << qint64(9001)
        << LineOutcome{"11", "C+", false, false, false, false, 20};
    QTest::newRow("a sequence begun after the line went quiet again")
        << (QList<LineEvent>{Send(0), Arrive(1000), Sequence()} + Exchange(100000)) << qint64(100000 + 4126)
        << LineOutcome{"01", "C", true, false, true, true, 20};
    QTest::newRow("a send into a busy line leaves it and the sequence out of step")
        << QList<LineEvent>{Wrong(), Arrive(0), Sequence(), Send(1000), Arrive(4000)} << qint64(4001)
        << LineOutcome{"11", "", false, false, false, false, 20};
}

void TestLineLedger::rules()
{
    QFETCH(QList<LineEvent>, events);
    QFETCH(qint64, endUs);
    QFETCH(LineOutcome, expected);
    QCOMPARE(Run(events, endUs), expected);
}

QTEST_APPLESS_MAIN(TestLineLedger)
#include "tst_line_ledger.moc"
