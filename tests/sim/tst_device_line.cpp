// The simulated device behind its modelled line, run in virtual time: what
// comes out, and when, follows from the line's pace and the device's options
// alone.
#include <QtTest>

#include "request_bytes.h"
#include "virtual_line.h"

namespace {

constexpr double ByteMs = 10.0 / 9600 * 1000;
constexpr double MarginMs = 0.2;   // the far end's clock, beyond the request's line time

// A write as VirtualLine writes it down.
QString W(const QString& bytes, double ms)
{
    return bytes + '@' + QString::number(ms, 'f', 3);
}

// `count` writes of `bytes`, the first at `firstMs`, each `stepMs` after the one before.
QStringList Every(const QString& bytes, double firstMs, double stepMs, int count)
{
    QStringList writes;
    for (int i = 0; i < count; ++i)
        writes << W(bytes, firstMs + stepMs * i);
    return writes;
}

QByteArray ToArray(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The requests the device took, in order.
QList<QByteArray> RequestsTaken(const VirtualLine& line)
{
    QList<QByteArray> requests;
    for (const DeviceExchange& exchange : line.Exchanges())
        requests << ToArray(exchange.request);
    return requests;
}

} // namespace

class TestDeviceLine : public QObject {
    Q_OBJECT
private slots:
    void repliesComeWhenTheLineLetsThem_data();
    void repliesComeWhenTheLineLetsThem();
    void strayBytesFindTheirPlace_data();
    void strayBytesFindTheirPlace();
    void talkingOverAReplyIsTold_data();
    void talkingOverAReplyIsTold();
    void ignoresWhatComesWhileAnswering_data();
    void ignoresWhatComesWhileAnswering();
    void resetMakesTheFirstReplyAfterLate_data();
    void resetMakesTheFirstReplyAfterLate();
    void exchangesTellWhatWasAnswered();
    void silenceDropsRequestsAndForgetsAPartOne();
    void floodGoesBehindTheReply();
};

// A block read (2 bytes out, 10 back) written at 0 ms on an NVX-4000. Paced,
// its last byte has come through after two byte times; unpaced at once, and
// the reply still waits for the request's line time.
void TestDeviceLine::repliesComeWhenTheLineLetsThem_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<double>("heardMs");
    QTest::addColumn<QStringList>("writes");
    const QString fifo = "r r r r r r r r";
    const double unpacedMs = 2 * ByteMs + MarginMs;
    QTest::newRow("paced, in FIFO groups")
        << QStringList{} << 2 * ByteMs << QStringList{W(fifo, 10 * ByteMs), W("r r", 12 * ByteMs)};
    QTest::newRow("paced by the byte")
        << QStringList{"--chunk-bytes", "1"} << 2 * ByteMs << Every("r", 3 * ByteMs, ByteMs, 10);
    QTest::newRow("paced, three bytes a chunk")
        << QStringList{"--chunk-bytes", "3"} << 2 * ByteMs
        << (Every("r r r", 5 * ByteMs, 3 * ByteMs, 3) << W("r", 12 * ByteMs));
    QTest::newRow("unpaced") << QStringList{"--no-pacing"} << 0.0 << QStringList{W("r r r r r r r r r r", unpacedMs)};
    QTest::newRow("unpaced in pieces")
        << QStringList{"--no-pacing", "--split"} << 0.0 << (Every("r r r r", unpacedMs, 5, 2) << W("r r", unpacedMs + 10));
    QTest::newRow("reply delay, paced")
        << QStringList{"--reply-delay-ms", "100"} << 2 * ByteMs
        << QStringList{W(fifo, 10 * ByteMs + 100), W("r r", 12 * ByteMs + 100)};
    QTest::newRow("reply delay, unpaced")
        << QStringList{"--reply-delay-ms", "100", "--no-pacing"} << 0.0
        << QStringList{W("r r r r r r r r r r", unpacedMs + 100)};
    QTest::newRow("pause, paced")
        << QStringList{"--pause-ms", "100", "--pause-before", "4"} << 2 * ByteMs
        << QStringList{W("r r r r", 6 * ByteMs), W("r r r r r r", 12 * ByteMs + 100)};
    QTest::newRow("pause, unpaced")
        << QStringList{"--pause-ms", "100", "--pause-before", "4", "--no-pacing"} << 0.0
        << QStringList{W("r r r r", unpacedMs), W("r r r r r r", unpacedMs + 100)};
    QTest::newRow("grid, paced: all that is due at the tick")
        << QStringList{"--grid-ms", "80"} << 2 * ByteMs << QStringList{W("r r r r r r r r r r", 80)};
    QTest::newRow("grid, paced by the byte: a write a byte, at the ticks")
        << QStringList{"--grid-ms", "5", "--chunk-bytes", "1"} << 2 * ByteMs
        << (Every("r", 5, 0, 2) + Every("r", 10, 0, 5) + Every("r", 15, 0, 3));
}

void TestDeviceLine::repliesComeWhenTheLineLetsThem()
{
    QFETCH(QStringList, args);
    QFETCH(double, heardMs);
    QFETCH(QStringList, writes);
    const ParsedOptions parsed = ParseSimArguments(args);
    QVERIFY2(parsed.error.empty(), parsed.error.c_str());
    VirtualLine line(parsed.options);
    line.Write(Request('f', 30), 0);
    line.Finish();
    QCOMPARE(line.Writes(), writes);
    QCOMPARE(line.Exchanges().size(), size_t(1));
    QCOMPARE(Ms(line.Exchanges()[0].heardAt), QString::number(heardMs, 'f', 3));
    QCOMPARE(line.Events(), QStringList());
}

// The run's stray byte beside the reply to an 'I' (one byte, 0x04), or a
// while off it; noise on the wire between whatever goes before and after it.
void TestDeviceLine::strayBytesFindTheirPlace_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<double>("noiseMs"); // negative: none
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QStringList>("events");
    const double unpacedMs = 2 * ByteMs + MarginMs;
    QTest::newRow("after, paced: in the reply's FIFO group")
        << QStringList{"--stray-after", "I:1"} << Request('I', 0) << -1.0 << QStringList{W("r 55", 4 * ByteMs)}
        << QStringList{W("stray 55", 4 * ByteMs)};
    QTest::newRow("before, unpaced, another value")
        << QStringList{"--stray-before", "I:1", "--stray-value", "0x3C", "--no-pacing"} << Request('I', 0) << -1.0
        << QStringList{W("3c r", unpacedMs)} << QStringList{W("stray 3c", unpacedMs)};
    QTest::newRow("60 ms after, paced, in a write of its own")
        << QStringList{"--stray-after", "I:1", "--stray-gap-ms", "60"} << Request('I', 0) << -1.0
        << QStringList{W("r", 3 * ByteMs), W("55", 3 * ByteMs + 60)} << QStringList{W("stray 55", 3 * ByteMs + 60)};
    QTest::newRow("500 ms before, but not before the request could be answered")
        << QStringList{"--stray-before", "I:1", "--stray-gap-ms", "500", "--no-pacing"} << Request('I', 0) << -1.0
        << QStringList{W("55", unpacedMs), W("r", unpacedMs)} << QStringList{W("stray 55", unpacedMs)};
    QTest::newRow("noise between two chunks of a reply")
        << QStringList{"--chunk-bytes", "3"} << Request('f', 30) << 6 * ByteMs
        << QStringList{W("r r r", 5 * ByteMs), W("77", 6 * ByteMs), W("r r r", 8 * ByteMs), W("r r r", 11 * ByteMs),
                       W("r", 12 * ByteMs)}
        << QStringList{};
    QTest::newRow("noise before the reply is due, unpaced")
        << QStringList{"--no-pacing"} << Request('I', 0) << 1.0 << QStringList{W("77", 1), W("r", unpacedMs)}
        << QStringList{};
}

void TestDeviceLine::strayBytesFindTheirPlace()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, request);
    QFETCH(double, noiseMs);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, events);
    const ParsedOptions parsed = ParseSimArguments(args);
    QVERIFY2(parsed.error.empty(), parsed.error.c_str());
    VirtualLine line(parsed.options);
    line.Write(request, 0);
    if (noiseMs >= 0) {
        line.RunUntil(noiseMs);   // noise comes in its own moment, as the server puts it on the line
        line.Line().InsertStray(0x77, noiseMs / 1000);
    }
    line.Finish();
    QCOMPARE(line.Writes(), writes);
    QCOMPARE(line.Events(), events);
}

// A status request ('d', 6 bytes back) written at `secondMs` while the
// reply to a block read written at 0 ms is still to come or going out. The
// device hears it, answers it behind the block and tells the talk-over,
// stamped when the request was written; once the reply is out, a request
// talks over nothing.
void TestDeviceLine::talkingOverAReplyIsTold_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<double>("secondMs");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("during a reply delay") << QStringList{"--reply-delay-ms", "100"} << 50.0
                                          << QStringList{W("talk-over", 50)};
    QTest::newRow("while the reply goes out") << QStringList{} << 5.0 << QStringList{W("talk-over", 5)};
    QTest::newRow("unpaced, in the same moment") << QStringList{"--no-pacing"} << 0.0
                                                 << QStringList{W("talk-over", 0)};
    QTest::newRow("while the reply waits for a tick") << QStringList{"--grid-ms", "80"} << 50.0
                                                      << QStringList{W("talk-over", 50)};
    QTest::newRow("once the reply is out") << QStringList{} << 13.0 << QStringList{};
}

void TestDeviceLine::talkingOverAReplyIsTold()
{
    QFETCH(QStringList, args);
    QFETCH(double, secondMs);
    QFETCH(QStringList, events);
    const ParsedOptions parsed = ParseSimArguments(args);
    QVERIFY2(parsed.error.empty(), parsed.error.c_str());
    VirtualLine line(parsed.options);
    line.Write(Request('f', 30), 0);
    line.Write(Request('d', 0), secondMs);
    line.Finish();
    QCOMPARE(line.Events(), events);
    QCOMPARE(line.Exchanges().size(), size_t(2));
    QCOMPARE(line.Exchanges()[1].reply.size(), size_t(6));
    QCOMPARE(line.Writes().join(' ').count('r'), 10 + 6);
}

// Behind a half-duplex converter, `second` written at `secondMs` while the
// device answers `first` (written at 0 ms) is lost, reported once, stamped
// when it was written; an 'I' a second later is heard again in any case.
void TestDeviceLine::ignoresWhatComesWhileAnswering_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<double>("secondMs");
    QTest::addColumn<QList<QByteArray>>("taken");
    QTest::addColumn<QStringList>("events");
    const QStringList ignoring{"--ignore-while-answering"};
    const QByteArray f30 = Request('f', 30);
    const QByteArray d0 = Request('d', 0);
    const QByteArray i0 = Request('I', 0);
    QTest::newRow("a plain device hears it during a reply delay")
        << QStringList{"--reply-delay-ms", "100"} << f30 << d0 << 50.0 << QList{f30, d0, i0}
        << QStringList{W("talk-over", 50)};
    QTest::newRow("during a reply delay")
        << ignoring + QStringList{"--reply-delay-ms", "100"} << f30 << d0 << 50.0 << QList{f30, i0}
        << QStringList{W("ignored", 50)};
    QTest::newRow("while the reply goes out") << ignoring << f30 << d0 << 5.0 << QList{f30, i0}
                                              << QStringList{W("ignored", 5)};
    QTest::newRow("unpaced, in the same moment") << ignoring + QStringList{"--no-pacing"} << f30 << d0 << 0.0
                                                 << QList{f30, i0} << QStringList{W("ignored", 0)};
    QTest::newRow("two requests in one delay, one report")
        << ignoring + QStringList{"--reply-delay-ms", "100"} << f30 << d0 + d0 << 50.0 << QList{f30, i0}
        << QStringList{W("ignored", 50)};
    QTest::newRow("a request cut by the reply's end is lost whole")
        << ignoring << f30 << d0 << 11.0 << QList{f30, i0} << QStringList{W("ignored", 11)};
    QTest::newRow("heard once the reply's last byte has left") << ignoring << f30 << d0 << 13.0
                                                               << QList{f30, d0, i0} << QStringList{};
    QTest::newRow("heard while a latency timer still holds the reply")
        << ignoring + QStringList{"--grid-ms", "80"} << f30 << d0 << 20.0 << QList{f30, d0, i0}
        << QStringList{W("talk-over", 20)};
    QTest::newRow("a request answered with nothing leaves it listening")
        << ignoring + QStringList{"--no-pacing"} << Request('f', 64) << d0 << 0.0 << QList{Request('f', 64), d0, i0}
        << QStringList{};
}

void TestDeviceLine::ignoresWhatComesWhileAnswering()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(double, secondMs);
    QFETCH(QList<QByteArray>, taken);
    QFETCH(QStringList, events);
    const ParsedOptions parsed = ParseSimArguments(args);
    QVERIFY2(parsed.error.empty(), parsed.error.c_str());
    VirtualLine line(parsed.options);
    line.Write(first, 0);
    line.Write(second, secondMs);
    line.Write(Request('I', 0), 1000);
    line.Finish();
    QCOMPARE(RequestsTaken(line), taken);
    QCOMPARE(line.Events(), events);
}

// Requests written 500 ms apart, each 'I' (and 'X') answered with one
// byte; a device starting up after a reset is late with the first reply
// after it, not with the reset's own.
void TestDeviceLine::resetMakesTheFirstReplyAfterLate_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QList<QByteArray>>("requests");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QStringList>("events");
    const QStringList startingUp{"--reset-reply-delay-ms", "200"};
    const QByteArray reset = Request('X', 0);
    const QByteArray i0 = Request('I', 0);
    const double replyMs = 3 * ByteMs;
    const QStringList oneReset{W("reset", 2 * ByteMs)};
    QTest::newRow("reset, then two requests") << startingUp << QList{reset, i0, i0}
                                              << QStringList{W("r", replyMs), W("r", 500 + replyMs + 200),
                                                             W("r", 1000 + replyMs)}
                                              << oneReset;
    QTest::newRow("beside a reply delay")
        << startingUp + QStringList{"--reply-delay-ms", "50"} << QList{reset, i0, i0}
        << QStringList{W("r", replyMs + 50), W("r", 500 + replyMs + 250), W("r", 1000 + replyMs + 50)} << oneReset;
    QTest::newRow("unpaced") << startingUp + QStringList{"--no-pacing"} << QList{reset, i0}
                             << QStringList{W("r", 2 * ByteMs + MarginMs), W("r", 500 + 2 * ByteMs + MarginMs + 200)}
                             << QStringList{W("reset", 0)};
    QTest::newRow("an answer of nothing leaves it to the next reply")
        << startingUp << QList{reset, Request('f', 64), i0}
        << QStringList{W("r", replyMs), W("r", 1000 + replyMs + 200)} << oneReset;
    QTest::newRow("after each reset") << startingUp << QList{reset, i0, reset, i0}
                                      << QStringList{W("r", replyMs), W("r", 500 + replyMs + 200),
                                                     W("r", 1000 + replyMs), W("r", 1500 + replyMs + 200)}
                                      << QStringList{W("reset", 2 * ByteMs), W("reset", 1000 + 2 * ByteMs)};
    QTest::newRow("a second reset's own reply is not late")
        << startingUp << QList{reset, reset, i0}
        << QStringList{W("r", replyMs), W("r", 500 + replyMs), W("r", 1000 + replyMs + 200)}
        << QStringList{W("reset", 2 * ByteMs), W("reset", 500 + 2 * ByteMs)};
    QTest::newRow("no reset, nothing late") << startingUp << QList{Request('X', 4), i0}
                                            << QStringList{W("r", replyMs), W("r", 500 + replyMs)} << QStringList{};
}

void TestDeviceLine::resetMakesTheFirstReplyAfterLate()
{
    QFETCH(QStringList, args);
    QFETCH(QList<QByteArray>, requests);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, events);
    const ParsedOptions parsed = ParseSimArguments(args);
    QVERIFY2(parsed.error.empty(), parsed.error.c_str());
    VirtualLine line(parsed.options);
    for (int i = 0; i < requests.size(); ++i)
        line.Write(requests[i], 500.0 * i);
    line.Finish();
    QCOMPARE(line.Writes(), writes);
    QCOMPARE(line.Events(), events);
}

// The log holds every request the device took, with what it answered:
// nothing for a block beyond the EEPROM and for a muted device, the reply
// only, not what a dirty line puts beside it.
void TestDeviceLine::exchangesTellWhatWasAnswered()
{
    const ParsedOptions parsed = ParseSimArguments({"--mute-after", "3", "--extra-byte", "--no-pacing"});
    QVERIFY2(parsed.error.empty(), parsed.error.c_str());
    VirtualLine line(parsed.options);
    const QList<QByteArray> requests{Request('I', 0), Request('f', 64), Request('S', 0x10, 0xAB), Request('I', 0)};
    for (int i = 0; i < requests.size(); ++i)
        line.Write(requests[i], 10.0 * i);
    line.Finish();
    const std::vector<DeviceExchange>& log = line.Exchanges();
    QCOMPARE(log.size(), size_t(4));
    const QList<QByteArray> replies{QByteArray(1, '\x04'), QByteArray(), QByteArray(1, '\x00'), QByteArray()};
    for (int i = 0; i < requests.size(); ++i) {
        QCOMPARE(ToArray(log[size_t(i)].request), requests[i]);
        QCOMPARE(ToArray(log[size_t(i)].reply).size(), replies[i].size());
        QCOMPARE(Ms(log[size_t(i)].heardAt), QString::number(10.0 * i, 'f', 3));
    }
    QCOMPARE(line.Line().Answered(), 2L);
    QCOMPARE(line.EepromWrites(), 1);
    QCOMPARE(line.Line().Device().Eeprom()[0x10], uint8_t(0xAB));
    QCOMPARE(line.Writes(), (QStringList{W("r a5", 2 * ByteMs + MarginMs), W("r a5", 20 + 3 * ByteMs + MarginMs)}));
    QVERIFY(line.Line().TakeExchanges().empty());
}

// A silent device hears nothing, and what it had of a request is gone
// when it answers again: the 'f' before the silence does not take the 'I'.
void TestDeviceLine::silenceDropsRequestsAndForgetsAPartOne()
{
    const ParsedOptions parsed = ParseSimArguments({});
    QVERIFY2(parsed.error.empty(), parsed.error.c_str());
    VirtualLine line(parsed.options);
    line.Write("f", 0);
    line.RunUntil(10);
    line.Line().SetSilent(true);
    line.Write(Request('I', 0), 10);
    line.RunUntil(20);
    line.Line().SetSilent(false);
    line.Write(Request('I', 0), 20);
    line.Finish();
    QCOMPARE(line.Exchanges().size(), size_t(1));
    QCOMPARE(ToArray(line.Exchanges()[0].request), Request('I', 0));
    QCOMPARE(line.Writes(), QStringList{W("r", 20 + 3 * ByteMs)});
}

// Unasked bytes queue behind what is on its way, at the line's pace.
void TestDeviceLine::floodGoesBehindTheReply()
{
    const ParsedOptions parsed = ParseSimArguments({"--chunk-bytes", "2"});
    QVERIFY2(parsed.error.empty(), parsed.error.c_str());
    VirtualLine line(parsed.options);
    line.Write(Request('I', 0), 0);
    line.RunUntil(3);   // the request has come through; its reply is on its way
    line.Line().SendUnasked({0x01, 0x02, 0x03}, 0.003);
    line.Finish();
    QCOMPARE(line.Writes(), (QStringList{W("r", 3 * ByteMs), W("01 02", 5 * ByteMs), W("03", 6 * ByteMs)}));
}

QTEST_GUILESS_MAIN(TestDeviceLine)
#include "tst_device_line.moc"
