// The nvx-sim program, driven through its pseudo-terminal like the real
// program drives a device.
#include <QtTest>

#include <QTemporaryDir>
#include <csignal>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "sim/sim_process.h"
#include "request_bytes.h"
#include "sim_client.h"

namespace {

// Most tests pass this, as they check bytes rather than timing. pacingHoldsTheLineSpeed and the
// "reply on the line" case leave it out because they need a reply to take its time on the line.
const QStringList Fast{"--no-pacing"};

// The simulator serves its line as bytes come: what was written has reached
// it after this long, and a client that closed the port has been noticed.
constexpr int BytesReadMs = 50;
constexpr int HangUpSeenMs = 50;
// It handles a signal between two reads of its line.
constexpr int SignalHandledMs = 100;

// The stamps of the simulator's reports "nvx-sim: <event> at <ms> ms", in order.
QList<qint64> Stamps(const QStringList& lines, const QString& event)
{
    // "nvx-sim: noise on at 1234 ms" gives the event "noise on" and the stamp 1234. A report
    // without a time, such as "nvx-sim: reset", does not match and is passed over. The pattern is
    // static, so it is built once although the tests poll this function.
    static const QRegularExpression report(QStringLiteral("^nvx-sim: (.+) at (\\d+) ms$"));
    QList<qint64> stamps;
    for (const QString& line : lines)
        if (const QRegularExpressionMatch m = report.match(line); m.hasMatch() && m.captured(1) == event)
            stamps.append(m.captured(2).toLongLong());
    // The list is empty when the event was not reported, so callers wait for a size of 1 before
    // they index it.
    return stamps;
}

// Whether `part` can be had from `whole` by leaving bytes out.
bool IsSubsequence(const QByteArray& part, const QByteArray& whole)
{
    // i is the next byte of `part` still to be found. Taking the earliest match leaves the most of
    // `whole` for the rest, so one pass is enough: "ac" in "abc" moves i to 1 at 'a' and to 2 at
    // 'c', while in "cab" i stops at 1.
    qsizetype i = 0;
    for (const char c : whole)
        if (i < part.size() && part[i] == c)
            ++i;
    // An empty `part` gives true for any `whole`.
    return i == part.size();
}

// The chunk whose first byte is byte `index` of the reply; -1 when that byte
// came in the middle of a chunk.
qsizetype ChunkStartingAt(const QList<SeenChunk>& chunks, int index)
{
    int bytes = 0;
    for (qsizetype i = 0; i < chunks.size() && bytes <= index; bytes += chunks[i++].size)
        if (bytes == index)
            return i;
    return -1;
}

// A simulator beside one that answers the same device plainly, with a client
// on each port: what the plain one says is what the other should have said.
struct BesidePlain {
    SimProcess plain;
    SimProcess sim;
    PortClient expected;
    PortClient port;

    // Empty when both run and their ports are open; why not otherwise.
    QString Start(const QStringList& args, const QStringList& device = {})
    {
        if (!plain.Start(Fast + device) || !sim.Start(args + device))
            return "the simulator did not start: " + plain.Error() + sim.Error();
        if (!expected.Open(plain.SlavePath()) || !port.Open(sim.SlavePath()))
            return "cannot open the ports";
        return {};
    }
};

// The monotonic clock in whole milliseconds, as the simulator stamps its
// reports. (A timer's start plus its elapsed time can fall a millisecond
// short of it.)
qint64 NowMs()
{
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();
}

// Waits until the monotonic clock has just passed a multiple of `tickMs`.
void WaitForTick(int tickMs)
{
    QTest::qSleep(int(tickMs - NowMs() % tickMs) + 1);
}

} // namespace

class TestNvxSim : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void identifiesModel_data();
    void identifiesModel();
    void optionsSetIdentity_data();
    void optionsSetIdentity();
    void answersAfterReopen();
    void unreadReplyDoesNotReachNextClient_data();
    void unreadReplyDoesNotReachNextClient();
    void endsCleanlyOnSignal_data();
    void endsCleanlyOnSignal();
    void muteAfterRequests();
    void badSumOnFirstReadOnly();
    void splitRepliesArriveInChunks();
    void extraByteFollowsReply();
    void silentStateToggles();
    void floodOnSignal();
    void resetIsReported();
    void linkPointsToPortAndIsRemoved();
    void eepromFileKeepsWrites();
    void survivesGarbageAndReconnects();
    void pacingHoldsTheLineSpeed();
    void replyNeverBeatsItsRequest_data();
    void replyNeverBeatsItsRequest();
    void chunkOfOneSendsByteByByte();
    void chunkSizeKeepsTheBytes_data();
    void chunkSizeKeepsTheBytes();
    void noiseBurstLeavesTheDeviceAnswering_data();
    void noiseBurstLeavesTheDeviceAnswering();
    void noiseRepeatsFromRunToRun();
    void lateBytesComeLateAndUnchanged_data();
    void lateBytesComeLateAndUnchanged();
    void gridHandsBytesOverAtTicks_data();
    void gridHandsBytesOverAtTicks();
    void appendedBytesFollowChosenReplies_data();
    void appendedBytesFollowChosenReplies();
    void strayByteComesOnce_data();
    void strayByteComesOnce();
    void talkingOverAReplyIsReported_data();
    void talkingOverAReplyIsReported();
    void requestWhileAnsweringIsIgnored();
    void resetMakesTheNextReplyLate();
    void awaitingEachReplyIsNotReported_data();
    void awaitingEachReplyIsNotReported();
    void rejectsBadOptions_data();
    void rejectsBadOptions();
    void helpListsOptions();
};

void TestNvxSim::initTestCase()
{
    // A failure here makes Qt Test skip the other slots. rejectsBadOptions and helpListsOptions
    // read the variable themselves and would otherwise try to start a program with an empty name.
    QVERIFY2(!qEnvironmentVariableIsEmpty("NVX_SIM"), "NVX_SIM must name the nvx-sim program");
}

void TestNvxSim::identifiesModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("statusLength");
    // The numbers do not follow the order of the names: NVX-6000 is 1 and NVX-3000 is 5. The
    // length of the 'd' reply depends on the model, so a client has to learn the model before it
    // can tell where a status reply ends.
    QTest::newRow("NVX-6000") << 1 << 11;
    QTest::newRow("NVX-8000") << 2 << 11;
    QTest::newRow("NVX-2000") << 3 << 3;
    QTest::newRow("NVX-4000") << 4 << 6;
    QTest::newRow("NVX-3000") << 5 << 6;
}

void TestNvxSim::identifiesModel()
{
    QFETCH(int, model);
    QFETCH(int, statusLength);
    SimProcess sim;
    QVERIFY2(sim.Start(Fast + QStringList{"--model", QString::number(model)}),
             qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    // The device answers 'I' 0 with the same number that --model took.
    QCOMPARE(port.Request(Request('I', 0), 1), QByteArray(1, char(model)));
    QCOMPARE(port.Request(Request('d', 0), statusLength).size(), statusLength);
    // A block reply is ten bytes on each model: eight of data and two of sum, as
    // badSumOnFirstReadOnly takes them apart.
    QCOMPARE(port.Request(Request('f', 30), 10).size(), 10);
}

void TestNvxSim::optionsSetIdentity_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("value");
    QTest::newRow("silly channel count") << QStringList{"--channels", "200"} << Request('I', 1) << 200;
    QTest::newRow("no channels") << QStringList{"--channels", "0"} << Request('I', 1) << 0;
    // No --channels here, so the value comes from the model alone.
    QTest::newRow("default channels of NVX-3000") << QStringList{"--model", "5"} << Request('I', 1) << 3;
    QTest::newRow("software major") << QStringList{"--sw", "2.9"} << Request('I', 2) << 2;
    // A minor version above 9 shows that the part after the dot is read as a whole number, not as
    // one digit.
    QTest::newRow("software minor") << QStringList{"--sw", "3.15"} << Request('I', 3) << 15;
    QTest::newRow("family") << QStringList{"--family", "1"} << Request('I', 5) << 1;
    // 0x18 is 24; the row fails if the option is read as decimal only.
    QTest::newRow("setup state hex") << QStringList{"--setup-state", "0x18"} << Request('Q', 8) << 0x18;
    QTest::newRow("error flags") << QStringList{"--error-flags", "5"} << Request('Q', 4) << 5;
    QTest::newRow("current setup") << QStringList{"--current-setup", "9"} << Request('Q', 14) << 9;
}

void TestNvxSim::optionsSetIdentity()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, request);
    QFETCH(int, value);
    SimProcess sim;
    QVERIFY2(sim.Start(Fast + args), qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    // The value goes through char, so 200 becomes the byte 0xC8 on the expected side too and the
    // comparison holds whether char is signed or not.
    QCOMPARE(port.Request(request, 1), QByteArray(1, char(value)));
}

void TestNvxSim::answersAfterReopen()
{
    SimProcess sim;
    QVERIFY2(sim.Start(Fast), qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    // The simulator keeps running while the client comes and goes, so each round meets the state
    // the one before left.
    for (int round = 0; round < 3; ++round) {
        QVERIFY(port.Open(sim.SlavePath()));
        // Without --model the simulator is an NVX-4000, number 4. Other tests count on this
        // default as well.
        QCOMPARE(port.Request(Request('I', 0), 1), QByteArray(1, '\x04'));
        port.Close();
    }
    // Closing half-way through a request leaves nothing that disturbs the next client.
    QVERIFY(port.Open(sim.SlavePath()));
    // 'f' needs a block number after it, so this is half of a two-byte request.
    QVERIFY(port.Write("f"));
    port.Close();
    QVERIFY(port.Open(sim.SlavePath()));
    QVERIFY(port.Write(QByteArray(1, '\x00'))); // completes the dangling request
    // If the 'f' was kept, the zero made it a read of block 0 and ten bytes come back; they must
    // be gone before the next request, or its one-byte answer would be taken from them.
    port.Drain();
    QCOMPARE(port.Request(Request('I', 2), 1), QByteArray(1, '\x03'));
    QCOMPARE(sim.Process().state(), QProcess::Running);
}

// As on a real line, what a client leaves behind when it closes the port is
// lost: the reply it did not read, and the one still on its way.
void TestNvxSim::unreadReplyDoesNotReachNextClient_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("waitBeforeCloseMs");
    // Unpaced, the ten bytes are sent well within 100 ms, so they lie unread in the terminal when
    // the port closes.
    QTest::newRow("reply waiting unread") << Fast << 100;
    // Paced, the reply alone takes 10 x 10 / 9600 s, about 10.4 ms, so closing at once catches it
    // before it is out.
    QTest::newRow("reply on the line") << QStringList{} << 0;
}

void TestNvxSim::unreadReplyDoesNotReachNextClient()
{
    QFETCH(QStringList, args);
    QFETCH(int, waitBeforeCloseMs);
    SimProcess sim;
    QVERIFY2(sim.Start(args), qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    QVERIFY(port.Write(Request('f', 0)));
    QTest::qWait(waitBeforeCloseMs);
    port.Close();
    // The simulator has to notice the hang-up before the port is opened again; without the pause
    // the two clients could look like one to it.
    QTest::qWait(HangUpSeenMs);
    QVERIFY(port.Open(sim.SlavePath()));
    // Request and reply together need about 12.5 ms on the line, so 150 ms is ample for a
    // left-over reply to show itself.
    QCOMPARE(port.Read(1, 150), QByteArray());
    QCOMPARE(port.Request(Request('I', 0), 1), QByteArray(1, '\x04'));
}

void TestNvxSim::endsCleanlyOnSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestNvxSim::endsCleanlyOnSignal()
{
    QFETCH(int, signal);
    SimProcess sim;
    QVERIFY2(sim.Start(Fast), qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    // An answered request proves that the simulator is serving its line, so the signal hits it at
    // work and not while it starts.
    QCOMPARE(port.Request(Request('I', 0), 1).size(), 1);
    QVERIFY(sim.StopWith(signal));
    // Left to its default action, either signal would kill the process and QProcess would report
    // CrashExit. NormalExit with code 0 means that the program caught the signal and returned by
    // itself.
    QCOMPARE(sim.Process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.Process().exitCode(), 0);
}

void TestNvxSim::muteAfterRequests()
{
    SimProcess sim;
    QVERIFY2(sim.Start(Fast + QStringList{"--mute-after", "2"}),
             qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    // These two requests use up the count of 2; different kinds of request count alike.
    QCOMPARE(port.Request(Request('I', 0), 1), QByteArray(1, '\x04'));
    QCOMPARE(port.Request(Request('d', 0), 6).size(), 6);
    QCOMPARE(port.Request(Request('I', 0), 1, 300), QByteArray());
    // A second request of another kind shows that the silence lasts and is not one dropped reply.
    QCOMPARE(port.Request(Request('f', 0), 10, 300), QByteArray());
}

void TestNvxSim::badSumOnFirstReadOnly()
{
    SimProcess sim;
    QVERIFY2(sim.Start(Fast + QStringList{"--bad-sum", "5"}),
             qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    // Bytes 0 to 7 are data; bytes 8 and 9 hold their sum, high byte first. Eight bytes of 0xFF
    // add up to 2040, sent as 07 F8, so the sum fits two bytes. The casts keep bytes above 0x7F
    // from counting as negative. It indexes up to r[9], so check the size before calling it.
    const auto sumMatches = [](const QByteArray& r) {
        unsigned sum = 0;
        for (int i = 0; i < 8; ++i)
            sum += uint8_t(r[i]);
        return uint8_t(r[8]) * 256u + uint8_t(r[9]) == sum;
    };
    // Block 4 is read first to show that the wrong sum belongs to block 5 and not to whichever
    // block is read first.
    const QByteArray other = port.Request(Request('f', 4), 10);
    QCOMPARE(other.size(), 10);
    QVERIFY(sumMatches(other));
    const QByteArray first = port.Request(Request('f', 5), 10);
    const QByteArray second = port.Request(Request('f', 5), 10);
    QCOMPARE(first.size(), 10);
    QCOMPARE(second.size(), 10);
    QVERIFY(!sumMatches(first));
    QVERIFY(sumMatches(second));
    QCOMPARE(first.left(8), second.left(8)); // the data are right, only the sum is not
}

void TestNvxSim::splitRepliesArriveInChunks()
{
    SimProcess sim;
    QVERIFY2(sim.Start(Fast + QStringList{"--split", "--model", "2"}),
             qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    // A 16-byte reply leaves room for being cut into pieces.
    const QByteArray reply = port.Request(Request('G', 0), 16);
    QCOMPARE(reply.size(), 16);
    QVERIFY2(port.LastChunks() > 1, "the reply came in one chunk");
    // A further request shows that no piece of the long reply was left behind.
    QCOMPARE(port.Request(Request('I', 0), 1), QByteArray(1, '\x02'));
}

void TestNvxSim::extraByteFollowsReply()
{
    SimProcess sim;
    QVERIFY2(sim.Start(Fast + QStringList{"--extra-byte"}), qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    // Asks for two bytes although the reply has one: the second is the stray byte, whose value
    // does not matter here.
    const QByteArray reply = port.Request(Request('I', 0), 2);
    QCOMPARE(reply.size(), 2);
    QCOMPARE(reply[0], '\x04');
    QCOMPARE(port.Read(1, 100), QByteArray()); // one stray byte, no more
}

void TestNvxSim::silentStateToggles()
{
    SimProcess sim;
    QVERIFY2(sim.Start(Fast), qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    QCOMPARE(port.Request(Request('I', 0), 1).size(), 1);
    ::kill(pid_t(sim.Pid()), SIGUSR1);
    // Without this pause the next request could be read before the signal is handled, and would
    // still be answered.
    QTest::qWait(SignalHandledMs);
    QCOMPARE(port.Request(Request('I', 0), 1, 300), QByteArray());
    QVERIFY(port.Write("f")); // half a request while silent is forgotten
    // The 'f' must be read while the device is still silent. Read after the second signal, it
    // would begin a request and swallow the 'I' below as its block number.
    QTest::qWait(BytesReadMs);
    ::kill(pid_t(sim.Pid()), SIGUSR1);
    QTest::qWait(SignalHandledMs);
    QCOMPARE(port.Request(Request('I', 0), 1), QByteArray(1, '\x04'));
}

// One flood per signal, unasked and whatever the line is doing; the device
// answers as before once it has passed.
void TestNvxSim::floodOnSignal()
{
    SimProcess sim;
    QVERIFY2(sim.Start(Fast), qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    QCOMPARE(port.Request(Request('I', 0), 1), QByteArray(1, '\x04'));
    ::kill(pid_t(sim.Pid()), SIGUSR2);
    const QByteArray flood = port.Read(4096, 2000);
    QCOMPARE(flood.size(), 4096);
    // Guards against a flood that repeats one byte.
    QVERIFY(flood != QByteArray(4096, flood.at(0)));
    QCOMPARE(port.Read(1, 100), QByteArray()); // one flood, no more
    QCOMPARE(port.Request(Request('I', 0), 1), QByteArray(1, '\x04'));
    ::kill(pid_t(sim.Pid()), SIGUSR2);
    // The second flood must differ from the first. Noise bursts are held to the opposite between
    // runs, see noiseRepeatsFromRunToRun.
    QVERIFY(port.Read(4096, 2000) != flood);
}

void TestNvxSim::resetIsReported()
{
    SimProcess sim;
    QVERIFY2(sim.Start(Fast), qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    QCOMPARE(port.Request(Request('X', 4), 1).size(), 1);
    QCOMPARE(port.Request(Request('X', 0), 1).size(), 1);
    QByteArray told;
    // The macro evaluates this again and again, and readAllStandardError empties the buffer each
    // time. Collecting in `told` finds the report even if it arrives in two parts.
    QTRY_VERIFY((told += sim.Process().readAllStandardError()).contains("nvx-sim: reset\n"));
    // Another 'X' code is answered too, but must not be reported as a reset.
    QCOMPARE(port.Request(Request('X', 5), 1).size(), 1);
    QTest::qWait(BytesReadMs);
    QVERIFY(!sim.Process().readAllStandardError().contains("reset"));
}

void TestNvxSim::linkPointsToPortAndIsRemoved()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath("nvx-port");
    SimProcess sim;
    QVERIFY2(sim.Start(Fast + QStringList{"--link", link}), qPrintable("the simulator did not start: " + sim.Error()));
    QCOMPARE(QFileInfo(link).symLinkTarget(), sim.SlavePath());
    PortClient port;
    QVERIFY(port.Open(link));
    QCOMPARE(port.Request(Request('I', 0), 1), QByteArray(1, '\x04'));
    port.Close();
    QVERIFY(sim.StopWith(SIGTERM));
    // The word struct is needed because stat is also the name of a function.
    struct stat st {};
    // lstat looks at the link itself. A check that follows links would also fail on a link left
    // behind, since the terminal it points to is gone, and the test would pass wrongly.
    QCOMPARE(::lstat(link.toLocal8Bit().constData(), &st), -1);
}

void TestNvxSim::eepromFileKeepsWrites()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("device.eeprom");
    {
        SimProcess sim;
        QVERIFY2(sim.Start(Fast + QStringList{"--eeprom", file}),
                 qPrintable("the simulator did not start: " + sim.Error()));
        // Starting with a file that does not exist is allowed and does not create it.
        QVERIFY(!QFile::exists(file)); // nothing written yet
        PortClient port;
        QVERIFY(port.Open(sim.SlavePath()));
        // 's' reaches the upper half of the memory: 256 + 0x2C is 300. 'S' below writes to the
        // lower half, where 0x10 is 16.
        QCOMPARE(port.Request(Request('s', 0x2C, 0x32), 1).size(), 1); // address 300
        QCOMPARE(port.Request(Request('S', 0x10, 0xAB), 1).size(), 1); // address 16
        // The file is read while the simulator still runs, so a write has to be in the file by the
        // time it is answered, not first when the program ends.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The file holds the whole memory, 64 blocks of 8 bytes, not just the bytes written.
        QCOMPARE(bytes.size(), 512);
        QCOMPARE(uint8_t(bytes[300]), uint8_t(0x32));
        QCOMPARE(uint8_t(bytes[16]), uint8_t(0xAB));
        QVERIFY(sim.StopWith(SIGTERM));
    }
    // A new process knows the two values from the file alone.
    SimProcess again;
    QVERIFY2(again.Start(Fast + QStringList{"--eeprom", file}), qPrintable(again.Error()));
    PortClient port;
    QVERIFY(port.Open(again.SlavePath()));
    // A block covers eight addresses: 300 is block 37, byte 4, and 16 is block 2, byte 0.
    QCOMPARE(uint8_t(port.Request(Request('f', 300 / 8), 10).at(300 % 8)), uint8_t(0x32));
    QCOMPARE(uint8_t(port.Request(Request('f', 2), 10).at(0)), uint8_t(0xAB));
}

void TestNvxSim::survivesGarbageAndReconnects()
{
    SimProcess sim;
    QVERIFY2(sim.Start(Fast), qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    // The seed is fixed and the standard defines this generator's output, so a failure can be
    // repeated. It lives outside the loop, so each round sends different bytes.
    std::mt19937 random(12345);
    for (int round = 0; round < 3; ++round) {
        QVERIFY(port.Open(sim.SlavePath()));
        QByteArray garbage(3000, '\0');
        for (char& c : garbage)
            c = char(random() & 0xFF);
        QVERIFY(port.Write(garbage));
        port.Close(); // leaves with replies still in flight
    }
    QVERIFY(port.Open(sim.SlavePath()));
    // Three zero bytes complete any request the garbage left open.
    QVERIFY(port.Write(QByteArray(3, '\0')));
    // Gives the simulator time to read the zeros and answer, so that Drain finds those replies and
    // they do not mix with the check below.
    QTest::qWait(BytesReadMs);
    port.Drain();
    QCOMPARE(port.Request(Request('I', 0), 1), QByteArray(1, '\x04'));
    QCOMPARE(sim.Process().state(), QProcess::Running);
}

// A client can do no more than one request and reply in the time the line
// needs for their bytes: 20 status requests on an NVX-8000 take at least
// 20 x (2 + 11) bytes x 10 bits / 9600 baud.
void TestNvxSim::pacingHoldsTheLineSpeed()
{
    SimProcess sim;
    QVERIFY2(sim.Start({"--model", "2"}), qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 20; ++i)
        QCOMPARE(port.Request(Request('d', 0), 11).size(), 11);
    const double seconds = timer.nsecsElapsed() * 1e-9;
    // 20 x 13 x 10 / 9600 is about 0.27 s; the check after next allows up to three times that,
    // about 0.81 s.
    const double limit = 20.0 * (2 + 11) * 10 / 9600;
    QVERIFY2(seconds >= limit, qPrintable(QString("%1 s < %2 s").arg(seconds).arg(limit)));
    // The upper bound catches pacing that adds waits of its own on top of the line time.
    QVERIFY2(seconds < limit * 3, qPrintable(QString("%1 s, far slower than the line").arg(seconds)));
}

// No reply reaches the client before its request could have crossed the
// line (its bytes at ten bits each, 9600 baud), paced or not; the program
// tells replies from stale bytes by it.
void TestNvxSim::replyNeverBeatsItsRequest_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("replyLength");
    QTest::newRow("paced, 2 bytes") << QStringList{} << Request('I', 0) << 1;
    QTest::newRow("paced by the byte, 3 bytes") << QStringList{"--chunk-bytes", "1"} << Request('T', 0x0E, 2) << 1;
    // Unpaced, the reply bytes are not spread out, yet the time of the request still has to pass
    // before the first one.
    QTest::newRow("unpaced, 2 bytes") << Fast << Request('I', 0) << 1;
    QTest::newRow("unpaced, 3 bytes") << Fast << Request('S', 0x10, 0xAB) << 1;
    QTest::newRow("unpaced block") << Fast << Request('f', 30) << 10;
    QTest::newRow("unpaced by the byte") << Fast + QStringList{"--chunk-bytes", "1"} << Request('d', 0) << 6;
    QTest::newRow("unpaced in pieces") << Fast + QStringList{"--split"} << Request('f', 30) << 10;
}

void TestNvxSim::replyNeverBeatsItsRequest()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, request);
    QFETCH(int, replyLength);
    SimProcess sim;
    QVERIFY2(sim.Start(args), qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    // Two bytes need about 2.08 ms, three bytes 3.125 ms.
    const double lineMs = request.size() * 10.0 / 9600 * 1000;
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(port.Request(request, replyLength).size(), replyLength);
        // The first chunk counts, so a reply that comes in pieces is judged by its earliest byte.
        const double firstMs = port.LastChunkLog().first().atMs;
        QVERIFY2(firstMs >= lineMs, qPrintable(QString("first byte after %1 ms").arg(firstMs)));
    }
}

// As some USB serial adapters hand the bytes over: one at a time, each one
// byte time after the one before. Ten 'G' replies of an NVX-8000 (16 bytes)
// take no more than a few times the line's own time. A reader kept from
// reading by a busy machine finds a few bytes waiting at times, so the one
// reply in sixteen reads, spread over the line time, is looked for among ten.
void TestNvxSim::chunkOfOneSendsByteByByte()
{
    SimProcess sim;
    QVERIFY2(sim.Start({"--model", "2", "--chunk-bytes", "1"}),
             qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    // About 1.04 ms.
    constexpr double ByteMs = 10.0 / 9600 * 1000;
    QElapsedTimer timer;
    timer.start();
    QStringList seen;
    bool byteByByte = false;
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(port.Request(Request('G', 0), 16).size(), 16);
        const QList<SeenChunk>& chunks = port.LastChunkLog();
        const double spreadMs = chunks.last().atMs - chunks.first().atMs;
        // This must hold for each of the ten replies; one byte per read over the full time is
        // asked of one reply.
        QVERIFY2(chunks.size() > 2, "the reply came in FIFO groups");
        // 16 bytes have 15 gaps between them, about 15.6 ms. Asking for 13, about 13.5 ms, leaves
        // room for a first read that comes late, but refuses 16 reads in quick succession.
        byteByByte = byteByByte || (chunks.size() == 16 && spreadMs > 13 * ByteMs);
        seen << QString("%1 reads over %2 ms").arg(chunks.size()).arg(spreadMs, 0, 'f', 1);
    }
    QVERIFY2(byteByByte, qPrintable(seen.join(", ")));
    const double ms = timer.nsecsElapsed() * 1e-6;
    // Ten exchanges of 18 bytes take 187.5 ms on the line, so the limit is 562.5 ms.
    QVERIFY2(ms < 3 * 10 * (2 + 16) * ByteMs, qPrintable(QString("%1 ms, far slower than the line").arg(ms)));
}

// Cutting the bytes into chunks loses none and reorders none.
void TestNvxSim::chunkSizeKeepsTheBytes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("paced, one byte") << QStringList{"--chunk-bytes", "1"};
    // Three does not divide a ten-byte reply: it goes out as 3 + 3 + 3 + 1, which tries a short
    // last chunk.
    QTest::newRow("paced, three bytes") << QStringList{"--chunk-bytes", "3"};
    QTest::newRow("unpaced, one byte") << QStringList{"--no-pacing", "--chunk-bytes", "1"};
    QTest::newRow("unpaced, three bytes") << QStringList{"--no-pacing", "--chunk-bytes", "3"};
}

void TestNvxSim::chunkSizeKeepsTheBytes()
{
    QFETCH(QStringList, args);
    BesidePlain sims;
    const QString error = sims.Start(args);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (int block = 30; block < 34; ++block)
        QCOMPARE(sims.port.Request(Request('f', block), 10), sims.expected.Request(Request('f', block), 10));
    QCOMPARE(sims.port.Request(Request('I', 0), 1), QByteArray(1, '\x04'));
}

// Stray bytes come towards the client for as long as a burst lasts, between
// the bytes of the replies too; the device answers every request in order
// meanwhile, and the line is clean again once the burst is over.
void TestNvxSim::noiseBurstLeavesTheDeviceAnswering_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("bySignal");
    QTest::newRow("after the first request, paced") << QStringList{"--noise-after", "1"} << false;
    QTest::newRow("on SIGRTMIN, unpaced by the byte") << Fast + QStringList{"--chunk-bytes", "1"} << true;
}

void TestNvxSim::noiseBurstLeavesTheDeviceAnswering()
{
    QFETCH(QStringList, args);
    QFETCH(bool, bySignal);
    constexpr int BurstMs = 700;
    SimProcess sim;
    QVERIFY2(sim.Start(args + QStringList{"--model", "2", "--noise-ms", QString::number(BurstMs)}),
             qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    // With --noise-after 1 this request sets off the burst, and its own reply still comes first.
    QCOMPARE(port.Request(Request('I', 0), 1), QByteArray(1, '\x02'));
    if (bySignal)
        sim.Signal(SIGRTMIN);
    // Both rows wait here until the burst has begun; requests sent earlier would be answered on a
    // quiet line.
    QTRY_COMPARE(Stamps(sim.ErrorLines(), "noise on").size(), 1);

    // Stray bytes take up places in the ten each call asks for, so a call may return with part of
    // its reply still to come. No single result is checked; everything is kept in the order it
    // came.
    QByteArray heard;
    for (int block = 0; block < 10; ++block)
        heard += port.Request(Request('f', block), 10);
    // More bytes than can come, so the timeout ends this read; it fetches the ends of replies that
    // the noise pushed back.
    heard += port.Read(100000, 100);
    QTRY_COMPARE_WITH_TIMEOUT(Stamps(sim.ErrorLines(), "noise off").size(), 1, 2 * BurstMs);
    const qint64 burstMs = Stamps(sim.ErrorLines(), "noise off")[0] - Stamps(sim.ErrorLines(), "noise on")[0];
    // Both stamps are the simulator's own, so delays in this test do not count. A burst may last
    // 700 to 899 ms.
    QVERIFY2(burstMs >= BurstMs && burstMs < BurstMs + 200, qPrintable(QString("a burst of %1 ms").arg(burstMs)));
    // Noise went on after the last read; what is left of it would spoil the clean replies below.
    port.Drain();

    // The same ten blocks again on the quiet line are the reference for what was heard during the
    // burst.
    QByteArray replies;
    for (int block = 0; block < 10; ++block)
        replies += port.Request(Request('f', block), 10);
    QCOMPARE(port.Read(1, 100), QByteArray()); // the line is clean again
    QVERIFY2(heard.size() > replies.size(), "no noise came");
    // Noise may sit between two bytes of a reply, so a plain search for each reply would not do.
    QVERIFY2(IsSubsequence(replies, heard), "a reply was lost or changed in the noise");
}

// The bursts are the same in every run: the same bytes, as many of them.
void TestNvxSim::noiseRepeatsFromRunToRun()
{
    // With bytes 5 to 75 ms apart, a burst of 400 ms holds between 400 / 75 = 5 and 400 / 5 = 80
    // of them, the bounds checked at the end.
    constexpr int BurstMs = 400;
    QList<QByteArray> runs;
    for (int run = 0; run < 2; ++run) {
        SimProcess sim;
        QVERIFY2(sim.Start(Fast + QStringList{"--noise-after", "1", "--noise-ms", QString::number(BurstMs)}),
                 qPrintable("the simulator did not start: " + sim.Error()));
        PortClient port;
        QVERIFY(port.Open(sim.SlavePath()));
        QCOMPARE(port.Request(Request('I', 0), 1), QByteArray(1, '\x04'));
        QByteArray heard;
        // The comma expression first collects what has come, without waiting, and then looks for
        // the end of the burst, so `heard` grows on each try.
        QTRY_VERIFY_WITH_TIMEOUT((heard += port.Read(100000, 0), !Stamps(sim.ErrorLines(), "noise off").isEmpty()),
                                 2 * BurstMs);
        // The report and the last bytes travel separately, so some noise may still arrive after
        // "noise off" was seen.
        heard += port.Read(100000, 50);
        runs.append(heard);
    }
    QCOMPARE(runs[1], runs[0]);
    // 5 to 75 ms apart.
    QVERIFY2(runs[0].size() >= BurstMs / 75 && runs[0].size() <= BurstMs / 5, qPrintable(runs[0].toHex()));
    // At least one byte differs from the first, so the noise is not one value repeated.
    QVERIFY2(runs[0].count(runs[0][0]) < runs[0].size(), qPrintable(runs[0].toHex()));
}

// A slow device answers the same, only later: the whole reply after a delay,
// or the bytes from one on after a pause in the middle, however the line
// hands them over. The bytes before the late one came as a chunk of their
// own; a reader kept busy may have taken them late, so the pause may look a
// little shorter.
void TestNvxSim::lateBytesComeLateAndUnchanged_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("lateByte");
    const QStringList delay{"--reply-delay-ms", "100"};
    const QStringList pause{"--pause-ms", "100", "--pause-before", "4"};
    QTest::newRow("delay, paced") << delay << 0;
    QTest::newRow("delay, paced by the byte") << delay + QStringList{"--chunk-bytes", "1"} << 0;
    QTest::newRow("delay, unpaced") << delay + Fast << 0;
    QTest::newRow("delay, unpaced by the byte") << delay + Fast + QStringList{"--chunk-bytes", "1"} << 0;
    QTest::newRow("delay, unpaced in pieces") << delay + Fast + QStringList{"--split"} << 0;
    QTest::newRow("pause, paced") << pause << 4;
    QTest::newRow("pause, paced by the byte") << pause + QStringList{"--chunk-bytes", "1"} << 4;
    QTest::newRow("pause, paced, three bytes a chunk") << pause + QStringList{"--chunk-bytes", "3"} << 4;
    QTest::newRow("pause, unpaced") << pause + Fast << 4;
    QTest::newRow("pause, unpaced by the byte") << pause + Fast + QStringList{"--chunk-bytes", "1"} << 4;
    QTest::newRow("pause, unpaced in pieces") << pause + Fast + QStringList{"--split"} << 4;
}

void TestNvxSim::lateBytesComeLateAndUnchanged()
{
    QFETCH(QStringList, args);
    QFETCH(int, lateByte);
    constexpr int LateMs = 100;
    BesidePlain sims;
    const QString error = sims.Start(args);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const double slackMs = lateByte == 0 ? 0 : 15;
    for (int block = 30; block < 33; ++block) {
        QCOMPARE(sims.port.Request(Request('f', block), 10), sims.expected.Request(Request('f', block), 10));
        const QList<SeenChunk>& chunks = sims.port.LastChunkLog();
        const qsizetype resumed = ChunkStartingAt(chunks, lateByte);
        QVERIFY2(resumed >= 0, "the late byte came in the middle of a chunk");
        const double waitMs = chunks[resumed].atMs - (resumed == 0 ? 0 : chunks[resumed - 1].atMs);
        QVERIFY2(waitMs >= LateMs - slackMs && waitMs < LateMs + 60,
                 qPrintable(QString("byte %1 after a wait of %2 ms").arg(lateByte).arg(waitMs)));
    }
    // A reply of one byte waits only for a delay, not for a pause.
    QCOMPARE(sims.port.Request(Request('I', 0), 1), QByteArray(1, '\x04'));
    QCOMPARE(sims.port.LastChunkLog().first().atMs >= LateMs - 15, lateByte == 0);
}

// Behind a latency timer every read comes just after one of its ticks, a
// little later when the reader is kept busy, and no byte is lost or changed.
void TestNvxSim::gridHandsBytesOverAtTicks_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("paced") << QStringList{};
    QTest::newRow("paced by the byte") << QStringList{"--chunk-bytes", "1"};
    QTest::newRow("paced in pieces") << QStringList{"--split"};
    QTest::newRow("unpaced") << Fast;
    QTest::newRow("unpaced by the byte") << Fast + QStringList{"--chunk-bytes", "1"};
}

void TestNvxSim::gridHandsBytesOverAtTicks()
{
    QFETCH(QStringList, args);
    constexpr int TickMs = 80;
    constexpr double LateReadMs = 20;
    BesidePlain sims;
    const QString error = sims.Start(args + QStringList{"--grid-ms", QString::number(TickMs)}, {"--model", "2"});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList offTicks;
    for (int block = 30; block < 36; ++block) {
        QCOMPARE(sims.port.Request(Request('f', block), 10), sims.expected.Request(Request('f', block), 10));
        for (const SeenChunk& chunk : sims.port.LastChunkLog())
            if (const double pastTick = std::fmod(chunk.clockMs, TickMs); pastTick >= LateReadMs)
                offTicks << QString("%1 bytes %2 ms past a tick").arg(chunk.size).arg(pastTick, 0, 'f', 1);
    }
    QCOMPARE(sims.port.Request(Request('G', 0), 16).size(), 16);
    QVERIFY2(offTicks.isEmpty(), qPrintable(offTicks.join(", ")));
}

// Bytes behind the replies to the requests chosen, none behind the others;
// in the reply's last write wherever a write may carry more than a byte.
void TestNvxSim::appendedBytesFollowChosenReplies_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("sameWrite");
    const QStringList toFd{"--append-bytes", "2", "--append-to", "fd"};
    QTest::newRow("to f and d, paced") << toFd << "fd" << true;
    QTest::newRow("to f and d, paced by the byte") << toFd + QStringList{"--chunk-bytes", "1"} << "fd" << false;
    QTest::newRow("to f and d, paced, three bytes a chunk") << toFd + QStringList{"--chunk-bytes", "3"} << "fd" << true;
    QTest::newRow("to f and d, unpaced") << toFd + Fast << "fd" << true;
    QTest::newRow("to f and d, unpaced in pieces") << toFd + Fast + QStringList{"--split"} << "fd" << true;
    QTest::newRow("to every request, unpaced by the byte")
        << Fast + QStringList{"--append-bytes", "2", "--chunk-bytes", "1"} << "IfdG" << false;
}

void TestNvxSim::appendedBytesFollowChosenReplies()
{
    QFETCH(QStringList, args);
    QFETCH(QString, chosen);
    QFETCH(bool, sameWrite);
    constexpr int Appended = 2;
    BesidePlain sims;
    const QString error = sims.Start(args, {"--model", "2"});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<QPair<QByteArray, int>> requests{
        {Request('I', 0), 1}, {Request('f', 30), 10}, {Request('d', 0), 11}, {Request('G', 0), 16}};
    for (int round = 0; round < 2; ++round) {
        for (const auto& [request, replyLength] : requests) {
            const int appended = chosen.contains(QChar(request[0])) ? Appended : 0;
            const QByteArray heard = sims.port.Request(request, replyLength + appended);
            const QByteArray reply = sims.expected.Request(request, replyLength);
            QCOMPARE(heard.size(), replyLength + appended);
            QCOMPARE(heard.right(appended), QByteArray(appended, '\xA5'));
            if (request[0] == 'I' || request[0] == 'f')
                QCOMPARE(heard.left(replyLength), reply);
            if (appended > 0 && sameWrite)
                QVERIFY2(ChunkStartingAt(sims.port.LastChunkLog(), replyLength) < 0,
                         "the bytes came in a write of their own");
        }
    }
    QCOMPARE(sims.port.Read(1, 100), QByteArray());
}

// The one stray byte comes with the reply to the request asked for and with
// no other: right beside it (in the same chunk where chunks may hold more
// than a byte), or in a chunk of its own some time off. The simulator reports
// it, stamped between the request and the byte's arrival.
void TestNvxSim::strayByteComesOnce_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("target"); // of f30, f31, I0, f31, I3
    QTest::addColumn<bool>("before");
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<bool>("sameWrite");
    QTest::addColumn<int>("value");
    const QStringList beforeF31{"--stray-before", "f31:2"};
    const QStringList afterF{"--stray-after", "f:2"};
    const QStringList byTheByte{"--chunk-bytes", "1"};
    QTest::newRow("before, paced") << beforeF31 << 3 << true << 0 << true << 0x55;
    QTest::newRow("before, paced by the byte") << beforeF31 + byTheByte << 3 << true << 0 << false << 0x55;
    QTest::newRow("before, unpaced, another value")
        << Fast + QStringList{"--stray-before", "I3:1", "--stray-value", "0x3C"} << 4 << true << 0 << true << 0x3C;
    QTest::newRow("after, paced") << afterF << 1 << false << 0 << true << 0x55;
    QTest::newRow("after, unpaced, three bytes a chunk")
        << afterF + Fast + QStringList{"--chunk-bytes", "3"} << 1 << false << 0 << true << 0x55;
    QTest::newRow("60 ms before a reply 150 ms late, paced")
        << beforeF31 + QStringList{"--stray-gap-ms", "60", "--reply-delay-ms", "150"} << 3 << true << 60 << false
        << 0x55;
    QTest::newRow("60 ms after, unpaced by the byte")
        << Fast + byTheByte + QStringList{"--stray-after", "I:1", "--stray-gap-ms", "60"} << 2 << false << 60 << false
        << 0x55;
    QTest::newRow("500 ms before, but not before the request, unpaced by the byte")
        << Fast + byTheByte + QStringList{"--stray-before", "f:1", "--stray-gap-ms", "500"} << 0 << true << 0 << false
        << 0x55;
}

void TestNvxSim::strayByteComesOnce()
{
    QFETCH(QStringList, args);
    QFETCH(int, target);
    QFETCH(bool, before);
    QFETCH(int, gapMs);
    QFETCH(bool, sameWrite);
    QFETCH(int, value);
    BesidePlain sims;
    const QString error = sims.Start(args);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<QPair<QByteArray, int>> requests{{Request('f', 30), 10}, {Request('f', 31), 10}, {Request('I', 0), 1},
                                                 {Request('f', 31), 10}, {Request('I', 3), 1}};
    const QString event = "stray 0x" + QString::number(value, 16).toUpper().rightJustified(2, '0');
    for (int i = 0; i < requests.size(); ++i) {
        const auto& [request, replyLength] = requests[i];
        const QByteArray reply = sims.expected.Request(request, replyLength);
        const qint64 sentMs = NowMs();
        const QByteArray heard = sims.port.Request(request, replyLength + (i == target ? 1 : 0));
        if (i != target) {
            QCOMPARE(heard, reply);
            continue;
        }
        QCOMPARE(heard.size(), replyLength + 1);
        QCOMPARE(uint8_t(heard[before ? 0 : replyLength]), uint8_t(value));
        QCOMPARE(heard.mid(before ? 1 : 0, replyLength), reply);
        const QList<SeenChunk>& chunks = sims.port.LastChunkLog();
        const double lineMs = request.size() * 10.0 / 9600 * 1000;
        QVERIFY2(chunks.first().atMs >= lineMs, qPrintable(QString("first byte after %1 ms").arg(chunks.first().atMs)));
        const qsizetype apart = ChunkStartingAt(chunks, before ? 1 : replyLength);
        if (gapMs > 0) {
            QVERIFY2(apart > 0, "the stray byte came in a chunk with the reply");
            const double waitMs = chunks[apart].atMs - chunks[apart - 1].atMs;
            QVERIFY2(waitMs > gapMs - 15 && waitMs < gapMs + 60, qPrintable(QString("%1 ms apart").arg(waitMs)));
        } else if (sameWrite) {
            QVERIFY2(apart < 0, "the stray byte came in a chunk of its own");
        }
        QTRY_COMPARE(Stamps(sims.sim.ErrorLines(), event).size(), 1);
        const qint64 stamp = Stamps(sims.sim.ErrorLines(), event)[0];
        const double arrivedMs = (before ? chunks.first() : chunks.last()).clockMs;
        QVERIFY2(stamp >= sentMs && stamp <= arrivedMs,
                 qPrintable(QString("sent at %1 ms, asked at %2, came at %3").arg(stamp).arg(sentMs).arg(arrivedMs)));
    }
    QCOMPARE(sims.port.Read(1, 100), QByteArray());
    QCOMPARE(sims.sim.ErrorLines().filter("stray").size(), 1);
}

// A client that sends its next request while the reply to the one before is
// still coming has lost step with the device; the simulator reports the
// moment the request began, on the clock the client's monotonic timers use.
// Without waiting for the first byte the client listens `quietMs` before it
// talks, and hears nothing in that time; behind a latency timer it asks just
// after a tick, so the reply waits for the next one.
void TestNvxSim::talkingOverAReplyIsReported_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("onFirstByte");
    QTest::addColumn<int>("quietMs");
    QTest::addColumn<int>("tickMs");
    QTest::newRow("paced, on the reply's first byte") << QStringList{} << true << 0 << 0;
    QTest::newRow("paced by the byte, on the first byte") << QStringList{"--chunk-bytes", "1"} << true << 0 << 0;
    QTest::newRow("unpaced, two requests at once") << Fast << false << 0 << 0;
    QTest::newRow("paced, during a reply delay") << QStringList{"--reply-delay-ms", "200"} << false << 60 << 0;
    QTest::newRow("unpaced, during a reply delay")
        << Fast + QStringList{"--reply-delay-ms", "200"} << false << 60 << 0;
    QTest::newRow("paced, in a pause after the first byte")
        << QStringList{"--pause-ms", "200", "--pause-before", "1"} << true << 0 << 0;
    QTest::newRow("paced, the reply held for a tick") << QStringList{"--grid-ms", "250"} << false << 60 << 250;
}

void TestNvxSim::talkingOverAReplyIsReported()
{
    QFETCH(QStringList, args);
    QFETCH(bool, onFirstByte);
    QFETCH(int, quietMs);
    QFETCH(int, tickMs);
    SimProcess sim;
    QVERIFY2(sim.Start(args + QStringList{"--model", "2"}), qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    if (tickMs > 0)
        WaitForTick(tickMs);
    const qint64 startMs = NowMs();
    QVERIFY(port.Write(Request('G', 0)));
    const QByteArray early = port.Read(1, onFirstByte ? 1000 : quietMs);
    QVERIFY(onFirstByte ? !early.isEmpty() && early.size() < 16 : early.isEmpty());
    QVERIFY(port.Write(Request('d', 0)));
    QTRY_COMPARE(Stamps(sim.ErrorLines(), "request while replying").size(), 1);
    const qint64 stamp = Stamps(sim.ErrorLines(), "request while replying")[0];
    QVERIFY2(stamp >= startMs && stamp <= NowMs(),
             qPrintable(QString("stamp %1, the request went out from %2 ms on").arg(stamp).arg(startMs)));
    QCOMPARE(early.size() + port.Read(16 + 11, 1000).size(), 16 + 11); // both are answered
    for (int i = 0; i < 5; ++i)
        QCOMPARE(port.Request(Request('d', 0), 11).size(), 11);
    QTest::qWait(BytesReadMs);
    QCOMPARE(Stamps(sim.ErrorLines(), "request while replying").size(), 1);
}

// Behind a half-duplex converter a request that comes while the device
// answers is lost: only the reply already on its way comes, the loss is
// reported once, stamped when the request went out, and the device hears
// the requests that wait for their replies.
void TestNvxSim::requestWhileAnsweringIsIgnored()
{
    SimProcess sim;
    QVERIFY2(sim.Start({"--ignore-while-answering", "--reply-delay-ms", "200", "--model", "2"}),
             qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    const qint64 startMs = NowMs();
    QVERIFY(port.Write(Request('G', 0)));
    QCOMPARE(port.Read(1, 60), QByteArray());
    QVERIFY(port.Write(Request('d', 0)));
    QTRY_COMPARE(Stamps(sim.ErrorLines(), "request ignored while replying").size(), 1);
    const qint64 stamp = Stamps(sim.ErrorLines(), "request ignored while replying")[0];
    QVERIFY2(stamp >= startMs && stamp <= NowMs(),
             qPrintable(QString("stamp %1, the request went out from %2 ms on").arg(stamp).arg(startMs)));
    QCOMPARE(port.Read(16, 1000).size(), 16);
    QCOMPARE(port.Read(1, 100), QByteArray());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(port.Request(Request('d', 0), 11).size(), 11);
    QTest::qWait(BytesReadMs);
    QCOMPARE(sim.ErrorLines().size(), 1);
}

// A device still starting up after a reset is late with the next reply
// only: not with the reset's own, not with the one after.
void TestNvxSim::resetMakesTheNextReplyLate()
{
    constexpr int StartingUpMs = 150;
    SimProcess sim;
    QVERIFY2(sim.Start(Fast + QStringList{"--reset-reply-delay-ms", QString::number(StartingUpMs)}),
             qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    QList<bool> late;
    for (const QByteArray& request : {Request('X', 0), Request('I', 0), Request('I', 0)}) {
        QCOMPARE(port.Request(request, 1).size(), 1);
        late << (port.LastChunkLog().first().atMs >= StartingUpMs);
    }
    QCOMPARE(late, (QList<bool>{false, true, false}));
}

// A reply counts as out once its last byte is; bytes nobody asked for are no
// reply to wait for.
void TestNvxSim::awaitingEachReplyIsNotReported_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("strayBytes");
    QTest::newRow("paced") << QStringList{} << 0;
    QTest::newRow("paced by the byte") << QStringList{"--chunk-bytes", "1"} << 0;
    QTest::newRow("unpaced") << Fast << 0;
    QTest::newRow("in pieces") << QStringList{"--split"} << 0;
    // The client reads the stray byte along with the reply, 16 + 1 and 11 + 1 bytes, or it would
    // be taken for the start of the next reply.
    QTest::newRow("a stray byte after each reply") << QStringList{"--extra-byte"} << 1;
}

void TestNvxSim::awaitingEachReplyIsNotReported()
{
    QFETCH(QStringList, args);
    QFETCH(int, strayBytes);
    SimProcess sim;
    QVERIFY2(sim.Start(args + QStringList{"--model", "2"}), qPrintable("the simulator did not start: " + sim.Error()));
    PortClient port;
    QVERIFY(port.Open(sim.SlavePath()));
    for (int i = 0; i < 10; ++i) {
        // Ten rounds ask for 0 to 7 and then 0 and 1 again.
        QCOMPARE(port.Request(Request('G', i % 8), 16 + strayBytes).size(), 16 + strayBytes);
        QCOMPARE(port.Request(Request('d', 0), 11 + strayBytes).size(), 11 + strayBytes);
    }
    QTest::qWait(BytesReadMs);
    // Stricter than looking for one event: nothing at all may have been reported.
    QCOMPARE(sim.ErrorLines(), QStringList());
}

void TestNvxSim::rejectsBadOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("model 0") << QStringList{"--model", "0"};
    QTest::newRow("model 6") << QStringList{"--model", "6"};
    QTest::newRow("version without minor") << QStringList{"--sw", "3"};
    QTest::newRow("channels 256") << QStringList{"--channels", "256"};
    QTest::newRow("block 64") << QStringList{"--bad-sum", "64"};
    QTest::newRow("chunk of no bytes") << QStringList{"--chunk-bytes", "0"};
    QTest::newRow("noise of no length") << QStringList{"--noise-ms", "0"};
    QTest::newRow("noise before any request") << QStringList{"--noise-after", "0"};
    QTest::newRow("reply delay over a second") << QStringList{"--reply-delay-ms", "1001"};
    QTest::newRow("negative reply delay") << QStringList{"--reply-delay-ms", "-1"};
    QTest::newRow("reset reply delay over a second") << QStringList{"--reset-reply-delay-ms", "1001"};
    QTest::newRow("reset reply delay of no number") << QStringList{"--reset-reply-delay-ms", "soon"};
    QTest::newRow("ignoring with a value") << QStringList{"--ignore-while-answering=1"};
    QTest::newRow("pause without its byte") << QStringList{"--pause-ms", "10"};
    QTest::newRow("pause of no length given") << QStringList{"--pause-before", "3"};
    QTest::newRow("pause before byte 0") << QStringList{"--pause-ms", "10", "--pause-before", "0"};
    QTest::newRow("pause before byte 256") << QStringList{"--pause-ms", "10", "--pause-before", "0x100"};
    QTest::newRow("pause over a second") << QStringList{"--pause-ms", "1001", "--pause-before", "3"};
    QTest::newRow("grid of no length") << QStringList{"--grid-ms", "0"};
    QTest::newRow("grid over a second") << QStringList{"--grid-ms", "1001"};
    QTest::newRow("no bytes appended") << QStringList{"--append-bytes", "0"};
    QTest::newRow("17 bytes appended") << QStringList{"--append-bytes", "17"};
    QTest::newRow("appended to nothing") << QStringList{"--append-bytes", "1", "--append-to", ""};
    QTest::newRow("appended to no request") << QStringList{"--append-bytes", "1", "--append-to", "fz"};
    QTest::newRow("appended, but how many") << QStringList{"--append-to", "f"};
    QTest::newRow("stray before no request") << QStringList{"--stray-before", "z:1"};
    QTest::newRow("stray before request 0") << QStringList{"--stray-before", "f:0"};
    QTest::newRow("stray without a count") << QStringList{"--stray-after", "f62"};
    QTest::newRow("stray after parameter 256") << QStringList{"--stray-after", "f256:1"};
    QTest::newRow("two stray bytes") << QStringList{"--stray-before", "f:1", "--stray-after", "I:1"};
    QTest::newRow("stray value 256") << QStringList{"--stray-before", "f:1", "--stray-value", "256"};
    QTest::newRow("stray value, but where") << QStringList{"--stray-value", "1"};
    QTest::newRow("stray gap, but where") << QStringList{"--stray-gap-ms", "10"};
    QTest::newRow("stray gap over a second") << QStringList{"--stray-after", "f:1", "--stray-gap-ms", "1001"};
    QTest::newRow("unknown option") << QStringList{"--frobnicate"};
}

void TestNvxSim::rejectsBadOptions()
{
    QFETCH(QStringList, args);
    QProcess process;
    process.start(qEnvironmentVariable("NVX_SIM"), args);
    // A simulator that accepted the option would go on serving its line, and this wait would run
    // out.
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY(process.exitCode() != 0);
    // A refusal leaves standard output empty, whereas --help writes its text there.
    QVERIFY(process.readAllStandardOutput().isEmpty());
}

void TestNvxSim::helpListsOptions()
{
    QProcess process;
    process.start(qEnvironmentVariable("NVX_SIM"), {"--help"});
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.exitCode(), 0);
    const QByteArray text = process.readAllStandardOutput();
    for (const char* option :
         {"--model", "--sw", "--family", "--setup-state", "--error-flags", "--channels", "--current-setup", "--eeprom",
          "--link", "--no-pacing", "--chunk-bytes", "--mute-after", "--bad-sum", "--split", "--extra-byte", "--noise-ms",
          "--noise-after", "--reply-delay-ms", "--pause-ms", "--pause-before", "--grid-ms", "--append-bytes",
          "--append-to", "--stray-before", "--stray-after", "--stray-value", "--stray-gap-ms", "--reset-reply-delay-ms",
          "--ignore-while-answering", "SIGUSR1", "SIGUSR2", "SIGRTMIN", "noise on at", "noise off at",
          "request while replying at", "request ignored while replying at", "stray 0xVV at"})
        QVERIFY2(text.contains(option), option);
}

// Provides a main with a QCoreApplication, which QProcess and the waits need, but no display. The
// moc file is included below because the Q_OBJECT class is declared in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestNvxSim)
#include "tst_nvx_sim.moc"
