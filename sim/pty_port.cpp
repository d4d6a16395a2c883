/*
 * Opens a pseudo-terminal pair, puts the slave into raw mode at 9600 baud and makes the master
 * non-blocking. Open stops at the first step that fails; descriptors opened by then stay in the
 * members for the destructor to close.
 */
#include "sim/pty_port.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

std::string Failure(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

PtyPort::~PtyPort()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

void PtyPort::DiscardUnread()
{
    // What was written to the master waits in the slave's input queue, hence TCIFLUSH on the
    // slave.
    if (slave_ >= 0)
        ::tcflush(slave_, TCIFLUSH);
}

std::string PtyPort::Open()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        return Failure("posix_openpt");
    if (::grantpt(master_) != 0)
        return Failure("grantpt");
    if (::unlockpt(master_) != 0)
        return Failure("unlockpt");
    const char* name = ::ptsname(master_);
    if (!name)
        return Failure("ptsname");
    slavePath_ = name;

    slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0)
        return Failure("open slave");
    // Without raw mode the terminal would echo bytes back to the master and hold input until a
    // line end.
    termios tio{};
    if (::tcgetattr(slave_, &tio) != 0)
        return Failure("tcgetattr");
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    tio.c_cflag |= CLOCAL | CREAD;
    if (::tcsetattr(slave_, TCSANOW, &tio) != 0)
        return Failure("tcsetattr");

    const int flags = ::fcntl(master_, F_GETFL);
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0)
        return Failure("fcntl");
    return {};
}
