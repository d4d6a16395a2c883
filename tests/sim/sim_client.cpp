/*
 * Drives a terminal device through one non-blocking descriptor and records when each piece of a
 * reply arrived. Open comes before any transfer. Request, Read and Drain all end up in ReadSince,
 * which starts the chunk log afresh, so the log describes the latest read only.
 */
#include "sim_client.h"

#include <QElapsedTimer>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

double MonotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

} // namespace

PortClient::~PortClient() { Close(); }

bool PortClient::Open(const QString& path)
{
    Close();
    fd_ = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0)
        return false;
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    return ::tcsetattr(fd_, TCSANOW, &tio) == 0;
}

void PortClient::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool PortClient::Write(const QByteArray& bytes)
{
    qsizetype done = 0;
    QElapsedTimer timer;
    timer.start();
    // The descriptor never blocks, so a full output buffer leads to a wait of at most 50 ms for
    // room, and the 5 s limit covers the whole send.
    while (done < bytes.size() && timer.elapsed() < 5000) {
        const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        pollfd pfd{fd_, POLLOUT, 0};
        ::poll(&pfd, 1, 50);
    }
    return done == bytes.size();
}

QByteArray PortClient::Read(int count, int timeoutMs)
{
    QElapsedTimer start;
    start.start();
    return ReadSince(start, count, timeoutMs);
}

// The timeout runs from entry, but chunk times run from `start`: after a 20 ms send, a byte read 5
// ms later is stamped about 25.
QByteArray PortClient::ReadSince(const QElapsedTimer& start, int count, int timeoutMs)
{
    QByteArray data;
    chunks_.clear();
    QElapsedTimer timer;
    timer.start();
    while (data.size() < count) {
        const int left = timeoutMs - int(timer.elapsed());
        if (left <= 0)
            break;
        pollfd pfd{fd_, POLLIN, 0};
        if (::poll(&pfd, 1, left) <= 0)
            continue;
        char buf[512];
        // Takes whatever is waiting, up to 512 bytes, so the result can be longer than `count`.
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            data.append(buf, n);
            chunks_.append({int(n), start.nsecsElapsed() * 1e-6, MonotonicMs()});
        }
    }
    return data;
}

QByteArray PortClient::Request(const QByteArray& request, int replyLength, int timeoutMs)
{
    QElapsedTimer start;
    start.start();
    if (!Write(request))
        return {};
    return ReadSince(start, replyLength, timeoutMs);
}

// Each byte that arrives restarts the quiet period; a line that keeps sending keeps this running.
void PortClient::Drain(int quietMs)
{
    while (!Read(1, quietMs).isEmpty()) {}
}
