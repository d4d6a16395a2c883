#pragma once
#include <string>

// The pseudo-terminal the simulator serves on. The simulator keeps its own
// descriptor of the slave open, so a client that closes and reopens the port
// never leaves the master without a slave (which would make it read EIO).
class PtyPort {
public:
    PtyPort() = default;
    ~PtyPort();
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;

    // Returns an error text, empty on success.
    std::string Open();
    int MasterFd() const { return master_; }
    const std::string& SlavePath() const { return slavePath_; }
    // Throws away what was written to the port and not read by any client.
    void DiscardUnread();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};
