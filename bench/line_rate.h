#pragma once
#include <QList>

// The serial line's own limit, the yardstick of every benchmark figure: at
// 8N1 each byte costs 10 bit times, and the line never idles between bytes.
constexpr int LineBaud = 9600;
constexpr int BitsPerByte = 10;

// One kind of exchange: the request and reply sizes in bytes.
struct Exchange {
    int requestBytes;
    int replyBytes;
};

// Exchanges per second that the line can carry when the exchanges follow
// each other in the given mix without a gap: the mix's mean exchange length
// sets the pace.
double LineLimit(const QList<Exchange>& mix, int baud = LineBaud);

// The time the line needs for this many exchanges of one shape, in seconds:
// the floor under any transfer made of them.
double LineSeconds(int exchanges, const Exchange& shape, int baud = LineBaud);
