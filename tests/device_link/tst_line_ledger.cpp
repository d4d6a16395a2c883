// The line's account on scripted times: which bytes count towards a reply,
// which replies may be used, how late this device is, and when a request
// may go out.
#include "device/line_ledger.h"

#include <QtTest>

namespace {

using TReply = TLineLedger::TReply;

// One event on the line, at a time in microseconds.
struct LineEvent {
    enum Kind { Send, Arrive, Take, Abandon, Wrong, Sequence, Quiet, Restart, Unlearned } kind;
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
    {
        const bool previousStood = line.LastTakeStands();
        line.ReplyTaken();
        replies += previousStood ? QStringLiteral("C+") : QStringLiteral("C");
    }
    else if (judged == TReply::Untrusted) {
        line.ReplyDropped();
        replies += u'U';
    } else {
        replies += u'A';
    }
}

// A ledger that has learned a prompt device: one reply, proven by the quiet
// after it, a second before the rows' own events begin.
void LearnPromptDevice(TLineLedger& line)
{
    line.RequestSent(2, -1000000000);
    line.BytesArrived(1, -1000000000 + 3126000 + 300000);
    line.ReplyTaken();
    line.QuietObserved(-500000000);
}

LineOutcome Run(const QList<LineEvent>& events, std::int64_t endUs)
{
    TLineLedger line;
    line.Reset(ReplyTimeoutMs);
    if (events.isEmpty() || events.first().kind != LineEvent::Unlearned)
        LearnPromptDevice(line);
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
        case LineEvent::Quiet: line.QuietObserved(ns); break;
        case LineEvent::Restart: line.DeviceRestarted(); break;
        case LineEvent::Unlearned: break;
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
LineEvent Quiet(std::int64_t us) { return {LineEvent::Quiet, us}; }
LineEvent Restart() { return {LineEvent::Restart}; }
// The row starts on a new connection: nothing learned of the device.
LineEvent Unlearned() { return {LineEvent::Unlearned}; }

// One clean exchange: a 2-byte request at `us`, a 1-byte reply `lateUs`
// past the request's line time and its own (3.125 ms, rounded up).
QList<LineEvent> Exchange(std::int64_t us, std::int64_t lateUs = 1000)
{
    return {Send(us), Arrive(us + 3126 + lateUs), Take(1, 1)};
}

// Clean exchanges from `first` to `last`, one every `everyUs`.
QList<LineEvent> Exchanges(std::int64_t first, std::int64_t last, std::int64_t everyUs, std::int64_t lateUs = 1000)
{
    QList<LineEvent> events;
    for (std::int64_t us = first; us <= last; us += everyUs)
        events += Exchange(us, lateUs);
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
        << QList<LineEvent>{Send(0), Arrive(5500, 3), Arrive(8600, 3), Take(6, 6)} << qint64(8601)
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
    // What a reply shows of the device counts only once the quiet after it
    // has shown the reply whole; the next request waits for that quiet.
    QTest::newRow("a late device's reply holds the next request until the quiet proves it")
        << Exchange(0, 100000) << qint64(103126 + 135000 - 1) << LineOutcome{"1", "C+", true, false, false, true, 135};
    QTest::newRow("... and, proven, widens the quiet gap")
        << (Exchange(0, 100000) + QList<LineEvent>{Quiet(103126 + 135002)}) << qint64(103126 + 135002)
        << LineOutcome{"1", "C+", true, false, true, true, 135};
    QTest::newRow("a pause inside a reply widens it too")
        << QList<LineEvent>{Send(0), Arrive(4200, 1), Arrive(4200 + 61042, 1), Take(2, 2), Quiet(65242 + 85001)}
        << qint64(65242 + 85001) << LineOutcome{"11", "C+", true, false, true, true, 85};
    QTest::newRow("a stray in front of a late reply shows a pause that is never learned")
        << QList<LineEvent>{Send(0), Arrive(5000), Arrive(103126 + 10417, 10), Take(11, 11), Send(113600),
                            Arrive(113600 + 1042)}
        << qint64(113600 + 2084 + QuietUs) << LineOutcome{"110", "C+", false, true, true, false, 20};
    // A late device's reply that begins sooner than it ever did: it may be a
    // stray whose reply is still to come after the next request is through.
    const QList<LineEvent> late5{Unlearned(), Send(0), Arrive(2083 + 5000 + 1042), Take(1, 1), Quiet(200000)};
    QTest::newRow("a reply sooner than a late device ever answered waits for its quiet")
        << late5 + Exchange(300000, 300) << qint64(303426 + 1000)
        << LineOutcome{"11", "C+C+", true, false, false, true, 20};
    QTest::newRow("... and once proven, a device that answers that soon is known")
        << late5 + Exchange(300000, 300) + QList<LineEvent>{Quiet(303426 + QuietUs)} + Exchange(400000, 300)
        << qint64(403427) << LineOutcome{"111", "C+C+C+", true, false, true, true, 20};
    QTest::newRow("a reply that changes nothing is learned at once")
        << Exchange(0, 500) + Exchange(10000, 800) << qint64(20000)
        << LineOutcome{"11", "C+C+", true, false, true, true, 20};
    // A device that is late or pauses inside its replies waits for a quiet
    // gap now and then, in step or not: a splice would show nothing there.
    const QList<LineEvent> pausing{Send(0), Arrive(4200, 1), Arrive(4200 + 61042, 1), Take(2, 2), Quiet(150243)};
    QTest::newRow("a pausing device, in step, before its quiet check is due")
        << pausing + Exchanges(200000, 600000, 50000) << qint64(650000)
        << LineOutcome{"11" + QString(9, u'1'), "C+" + QString("C+").repeated(9), true, false, true, true, 85};
    QTest::newRow("... and once it is due")
        << pausing + Exchanges(200000, 700000, 50000) << qint64(710000)
        << LineOutcome{"11" + QString(11, u'1'), "C+" + QString("C+").repeated(11), true, false, false, true, 85};
    QTest::newRow("a device that only starts late has its quiet check too")
        << (Exchange(0, 100000) + QList<LineEvent>{Quiet(240000)} + Exchanges(300000, 850000, 110000, 100000))
        << qint64(860000) << LineOutcome{"1111111", "C+C+C+C+C+C+C+", true, false, false, true, 135};
    QTest::newRow("a prompt device has none")
        << Exchanges(0, 1000000, 50000) << qint64(1010000)
        << LineOutcome{QString(21, u'1'), QString("C+").repeated(21), true, false, true, true, 20};

    // Before anything is learned, and again after a reset, the quiet gap
    // covers a device that answers 150 ms late.
    QTest::newRow("a new connection: the first reply waits for the unlearned gap")
        << (QList<LineEvent>{Unlearned()} + Exchange(0, 300)) << qint64(3426 + 159999)
        << LineOutcome{"1", "C+", true, false, false, true, 160};
    QTest::newRow("... after which a prompt device is known")
        << (QList<LineEvent>{Unlearned()} + Exchange(0, 300) + QList<LineEvent>{Quiet(3426 + 160000)})
        << qint64(3426 + 160000) << LineOutcome{"1", "C+", true, false, true, true, 20};
    QTest::newRow("a reset device is unknown again")
        << (Exchange(0, 300) + QList<LineEvent>{Restart()}) << qint64(100000)
        << LineOutcome{"1", "C+", true, false, true, true, 160};
    QTest::newRow("a dropped reply teaches nothing")
        << QList<LineEvent>{Send(0), Arrive(4000), Arrive(400000), Take(2, 1)} << qint64(1)
        << LineOutcome{"11", "U", false, false, false, false, 20};
    QTest::newRow("the quiet gap never exceeds the reply time-out")
        << (Exchange(0, 2000000) + QList<LineEvent>{Quiet(2003126 + 1000000)}) << qint64(2003126 + 1000000)
        << LineOutcome{"1", "C+", true, false, true, true, ReplyTimeoutMs};
    const QList<LineEvent> late = Exchange(0, 100000) + QList<LineEvent>{Quiet(240000)};
    QTest::newRow("after a spoil the late device's reply may still come: quiet from the request's end")
        << (late + QList<LineEvent>{Send(400000), Arrive(401000)}) << qint64(400000 + 2083 + 135000 - 1)
        << LineOutcome{"10", "C+", false, true, false, false, 135};
    QTest::newRow("... and is over a quiet gap after the request's end")
        << (late + QList<LineEvent>{Send(400000), Arrive(401000)}) << qint64(400000 + 2083 + 135000 + 2)
        << LineOutcome{"10", "C+", false, true, true, false, 135};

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
