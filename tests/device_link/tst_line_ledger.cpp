// Keeping step with an unframed line: which bytes count towards a reply and
// when a request may go out, on scripted times.
#include "device/line_watch.h"

#include <QtTest>

namespace {

// One event on the line, at a time in microseconds.
struct LineEvent {
    enum Kind { Send, Arrive, Take, Abandon, Mark } kind;
    std::int64_t us;
    int a = 0; // Send: request bytes; Take: bytes received
    int b = 0; // Take: reply length
};

struct LineOutcome {
    QString counted; // one character per arrival: 1 counted, 0 dropped
    bool inStep;
    bool spoiled;
    bool readyAtEnd;
    bool operator==(const LineOutcome&) const = default;
};

char* toString(const LineOutcome& o)
{
    return qstrdup(QStringLiteral("counted %1, in step %2, spoiled %3, ready %4")
                       .arg(o.counted)
                       .arg(o.inStep)
                       .arg(o.spoiled)
                       .arg(o.readyAtEnd)
                       .toLatin1()
                       .constData());
}

LineOutcome Run(const QList<LineEvent>& events, std::int64_t endUs)
{
    TLineWatch watch;
    LineOutcome o{QString(), false, false, false};
    for (const LineEvent& e : events) {
        const std::int64_t ns = e.us * 1000;
        switch (e.kind) {
        case LineEvent::Send: watch.Sent(e.a, ns); break;
        case LineEvent::Arrive: o.counted += watch.Arrived(ns) ? u'1' : u'0'; break;
        case LineEvent::Take: watch.ReplyTaken(e.a, e.b); break;
        case LineEvent::Abandon: watch.ReplyAbandoned(); break;
        case LineEvent::Mark: watch.MarkOutOfStep(); break;
        }
    }
    o.inStep = watch.InStep();
    o.spoiled = watch.Spoiled();
    o.readyAtEnd = watch.ReadyToSend(endUs * 1000);
    return o;
}

LineEvent Send(std::int64_t us, int bytes) { return {LineEvent::Send, us, bytes}; }
LineEvent Arrive(std::int64_t us) { return {LineEvent::Arrive, us}; }
LineEvent Take(int received, int length) { return {LineEvent::Take, 0, received, length}; }

// 20 ms of quiet after a byte at `us`.
constexpr std::int64_t QuietUs = TLineWatch::QuietGapNs / 1000;

} // namespace

class TestLineWatch : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
};

void TestLineWatch::rules_data()
{
    QTest::addColumn<QList<LineEvent>>("events");
    QTest::addColumn<qint64>("endUs");
    QTest::addColumn<LineOutcome>("expected");

    QTest::newRow("clean exchange, next request at once")
        << QList<LineEvent>{Send(0, 2), Arrive(3200), Arrive(6000), Take(6, 6)} << qint64(6001)
        << LineOutcome{"11", true, false, true};
    QTest::newRow("byte before a 2-byte request is through: dropped, wait for quiet")
        << QList<LineEvent>{Send(0, 2), Arrive(2000), Arrive(2100)} << qint64(2100 + QuietUs - 1)
        << LineOutcome{"01", false, true, false};
    QTest::newRow("... and after the quiet gap the line is ready")
        << QList<LineEvent>{Send(0, 2), Arrive(2000)} << qint64(2000 + QuietUs)
        << LineOutcome{"0", false, true, true};
    QTest::newRow("a send on the quiet line starts clean")
        << QList<LineEvent>{Send(0, 2), Arrive(1000), Send(1000 + QuietUs, 2), Arrive(1000 + QuietUs + 3000)}
        << qint64(1000 + QuietUs + 3001) << LineOutcome{"01", true, false, true};
    QTest::newRow("a 3-byte request takes 3.125 ms on the line")
        << QList<LineEvent>{Send(0, 3), Arrive(3100), Send(50000, 3), Arrive(50000 + 3130)} << qint64(90000)
        << LineOutcome{"01", true, false, true};
    QTest::newRow("more bytes than the reply: out of step")
        << QList<LineEvent>{Send(0, 2), Arrive(5000), Take(7, 6)} << qint64(5001)
        << LineOutcome{"1", false, false, false};
    QTest::newRow("a byte while no reply is awaited: counted, out of step")
        << QList<LineEvent>{Send(0, 2), Arrive(5000), Take(1, 1), Arrive(6000)} << qint64(6000 + QuietUs - 1)
        << LineOutcome{"11", false, false, false};
    QTest::newRow("a late byte after the wait gave up")
        << QList<LineEvent>{Send(0, 2), {LineEvent::Abandon, 0}, Arrive(900000)} << qint64(900001)
        << LineOutcome{"1", false, false, false};
    QTest::newRow("a wrong reply reported: ready only after quiet")
        << QList<LineEvent>{Send(0, 2), Arrive(12000), Take(10, 10), {LineEvent::Mark, 0}}
        << qint64(12000 + QuietUs) << LineOutcome{"1", false, false, true};
    QTest::newRow("a send into a busy line leaves it out of step")
        << QList<LineEvent>{{LineEvent::Mark, 0}, Arrive(0), Send(1000, 2), Arrive(4000)} << qint64(4001)
        << LineOutcome{"11", false, false, false};
}

void TestLineWatch::rules()
{
    QFETCH(QList<LineEvent>, events);
    QFETCH(qint64, endUs);
    QFETCH(LineOutcome, expected);
    QCOMPARE(Run(events, endUs), expected);
}

QTEST_APPLESS_MAIN(TestLineWatch)
#include "tst_line_watch.moc"
