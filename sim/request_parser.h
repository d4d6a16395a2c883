#pragma once
#include <cstdint>
#include <vector>

// Cuts the incoming byte stream into requests: a known command letter and
// its parameter bytes. A byte that starts no request is dropped, which lets
// the stream resynchronise after noise.
class RequestParser {
public:
    // Returns true when this byte completed a request; it is then in Request().
    bool Push(uint8_t byte);
    const std::vector<uint8_t>& Request() const { return request_; }
    // Whether a request has begun and is not complete yet.
    bool Pending() const { return !pending_.empty(); }
    void Reset();

    // Parameter bytes that follow a command letter, or -1 for no command.
    static int ParameterCount(uint8_t letter);

private:
    std::vector<uint8_t> pending_;
    std::vector<uint8_t> request_;
    int needed_ = 0;
};
