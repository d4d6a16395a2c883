#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

// One read that returned data: its size and when it came, in milliseconds
// since the read (or the request it answers) began, and on the monotonic
// clock (CLOCK_MONOTONIC, as the simulator's reports).
struct SeenChunk {
    int size = 0;
    double atMs = 0;
    double clockMs = 0;
};

// The client end of the port, opened with plain POSIX calls in raw mode.
class PortClient {
public:
    ~PortClient();
    bool Open(const QString& path);
    void Close();
    bool Write(const QByteArray& bytes);
    // Reads until `count` bytes have come or `timeoutMs` has passed.
    QByteArray Read(int count, int timeoutMs);
    // Sends a request and collects its reply; the chunks it came in are in
    // LastChunks() and LastChunkLog(), timed from the start of the send.
    QByteArray Request(const QByteArray& request, int replyLength, int timeoutMs = 1000);
    int LastChunks() const { return static_cast<int>(chunks_.size()); }
    const QList<SeenChunk>& LastChunkLog() const { return chunks_; }
    // Discards whatever is waiting to be read.
    void Drain(int quietMs = 30);

private:
    QByteArray ReadSince(const QElapsedTimer& start, int count, int timeoutMs);

    int fd_ = -1;
    QList<SeenChunk> chunks_;
};
