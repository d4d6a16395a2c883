/*
 * Counts the clients of a pseudo-terminal slave from its inotify open and close events. Start
 * creates the watch, and Update then drains the queued events into clients_ and tells when the
 * count has dropped to zero.
 */
#include "sim/client_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

ClientWatch::~ClientWatch()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool ClientWatch::Start(const std::string& slavePath)
{
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0)
        return false;
    if (::inotify_add_watch(fd_, slavePath.c_str(), IN_OPEN | IN_CLOSE) < 0) {
        ::close(fd_);
        // AnyClient takes -1 as "not watching" and then reports a client.
        fd_ = -1;
        return false;
    }
    return true;
}

bool ClientWatch::Update()
{
    if (fd_ < 0)
        return false;
    bool lastClosed = false;
    alignas(inotify_event) char buf[4096];
    ssize_t n;
    // The descriptor is non-blocking, so read fails once the queue is empty and ends the loop.
    while ((n = ::read(fd_, buf, sizeof buf)) > 0) {
        for (char* p = buf; p < buf + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            if (event->mask & IN_Q_OVERFLOW) {
                clients_ = 1;   // count lost: assume someone listens until the next close
            } else if (event->mask & IN_OPEN) {
                ++clients_;
            } else if ((event->mask & IN_CLOSE) && clients_ > 0 && --clients_ == 0) {
                // Stays true for the whole batch: open, close, open returns true with clients_ at
                // 1.
                lastClosed = true;
            }
            p += sizeof(inotify_event) + event->len;
        }
    }
    return lastClosed;
}
