#pragma once
#include <string>

// Knows whether a client has the port open. On a real line the bytes sent
// while nobody listens are lost, and so are those a client left unread when
// it closed the port; on a pseudo-terminal whose slave the simulator holds
// open they would wait for the next client instead. Watches the slave's
// opens and closes with inotify.
class ClientWatch {
public:
    ClientWatch() = default;
    ~ClientWatch();
    ClientWatch(const ClientWatch&) = delete;
    ClientWatch& operator=(const ClientWatch&) = delete;

    // Starts watching; false when inotify is not available, and then every
    // moment counts as one with a client.
    bool Start(const std::string& slavePath);
    int Fd() const { return fd_; }

    // Reads the pending events; true when a close left no client.
    bool Update();
    bool AnyClient() const { return fd_ < 0 || clients_ > 0; }

private:
    int fd_ = -1;
    int clients_ = 0;
};
