/*
 * Serves the master side of a pseudo-terminal from the event loop. The notifier calls ReadMaster,
 * which feeds the bytes to the parser; a completed request sets the earliest answer time, is
 * recorded and signalled, and then goes to the responder. Replies pass through Write, which sends
 * them at once or holds them until ReleaseHeld finds that the time has passed.
 */
#include "pty_peer.h"

#include "sim/line_timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <termios.h>
#include <utility>
#include <unistd.h>

PtyPeer::PtyPeer()
{
    // Non-blocking, so that the read loop in ReadMaster ends once the input is drained instead of
    // stalling the event loop.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("cannot create a pseudo-terminal");
    slavePath_ = QString::fromLocal8Bit(ptsname(master_));
    // Keep a slave descriptor open so that the master never sees a hang-up
    // while the program under test closes and reopens the port.
    slaveKeepAlive_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(slaveKeepAlive_, &raw);
    // Raw mode keeps the terminal from echoing or translating bytes, which would alter binary
    // requests and replies.
    cfmakeraw(&raw);
    tcsetattr(slaveKeepAlive_, TCSANOW, &raw);
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PtyPeer::ReadMaster);
    clock_.start();
    releaseTimer_.setSingleShot(true);
    releaseTimer_.setTimerType(Qt::PreciseTimer);
    connect(&releaseTimer_, &QTimer::timeout, this, &PtyPeer::ReleaseHeld);
}

PtyPeer::~PtyPeer()
{
    // The notifier goes before the descriptor it watches is closed.
    delete notifier_;
    if (slaveKeepAlive_ >= 0)
        ::close(slaveKeepAlive_);
    if (master_ >= 0)
        ::close(master_);
}

void PtyPeer::Write(const QByteArray& bytes)
{
    // Bytes still held have to go first, so a new write joins them even when the time has already
    // passed.
    if (held_.isEmpty() && clock_.nsecsElapsed() >= answerAllowedAtNs_) {
        WriteNow(bytes);
        return;
    }
    held_ += bytes;
    if (!releaseTimer_.isActive())
        ReleaseHeld();
}

// Runs until the last request's line time has passed; a request that comes
// meanwhile pushes that time on.
void PtyPeer::ReleaseHeld()
{
    const qint64 waitNs = answerAllowedAtNs_ - clock_.nsecsElapsed();
    if (waitNs > 0) {
        // Rounded up to whole milliseconds: 1200000 ns left gives 2 ms, where plain division would
        // give 1 and fire too early.
        releaseTimer_.start(static_cast<int>((waitNs + 999999) / 1000000));
        return;
    }
    WriteNow(std::exchange(held_, {}));
}

void PtyPeer::WriteNow(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A non-blocking write may take only part of the bytes, so done keeps the place; EAGAIN
        // and EINTR just lead to another try.
        const ssize_t n = ::write(master_, bytes.constData() + done, bytes.size() - done);
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            throw std::runtime_error("write to the pseudo-terminal failed");
        if (n > 0)
            done += n;
    }
}

bool PtyPeer::WaitForRequests(int n, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Handling events is what lets the notifier run ReadMaster; a plain sleep would see no
    // requests.
    while (requests_.size() < n && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return requests_.size() >= n;
}

void PtyPeer::ReadMaster()
{
    char chunk[512];
    for (;;) {
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n <= 0)
            break;
        const qint64 readAtNs = clock_.nsecsElapsed();
        for (ssize_t i = 0; i < n; ++i)
            if (parser_.Push(static_cast<uint8_t>(chunk[i])))
                HandleRequest(readAtNs);
    }
}

void PtyPeer::HandleRequest(qint64 readAtNs)
{
    const std::vector<uint8_t>& bytes = parser_.Request();
    const QByteArray request(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    // Set before the responder runs, so that its reply is already timed by this request.
    answerAllowedAtNs_ = readAtNs + static_cast<qint64>(LineTiming::EarliestAnswerAfter(bytes.size()) * 1e9);
    requests_.append(request);
    emit RequestReceived(request);
    if (responder_) {
        const QByteArray reply = responder_(request);
        if (!reply.isEmpty())
            Write(reply);
    }
}
