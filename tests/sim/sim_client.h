#pragma once
#include <QByteArray>
#include <QString>

// The client end of the port, opened with plain POSIX calls in raw mode.
class PortClient {
public:
    ~PortClient();
    bool Open(const QString& path);
    void Close();
    bool Write(const QByteArray& bytes);
    // Reads until `count` bytes have come or `timeoutMs` has passed.
    QByteArray Read(int count, int timeoutMs);
    // Sends a request and collects its reply; the number of chunks it came
    // in is in LastChunks().
    QByteArray Request(const QByteArray& request, int replyLength, int timeoutMs = 1000);
    int LastChunks() const { return lastChunks_; }
    // Discards whatever is waiting to be read.
    void Drain(int quietMs = 30);

private:
    int fd_ = -1;
    int lastChunks_ = 0;
};
