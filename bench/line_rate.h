#pragma once
#include <QList>

// One kind of poll exchange: the request and reply sizes in bytes.
struct Exchange {
    int requestBytes;
    int replyBytes;
};

// Exchanges per second that a line of this speed can carry when the
// exchanges follow each other in the given mix without a gap: each byte
// costs 10 bit times (8N1), and the mix's mean exchange length sets the pace.
double LineLimit(const QList<Exchange>& mix, int baud = 9600);
