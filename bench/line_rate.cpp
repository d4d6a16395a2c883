/*
 * Converts exchange sizes into line time and back into rates, counting request and reply bytes
 * alike.
 */
#include "line_rate.h"

double LineLimit(const QList<Exchange>& mix, int baud)
{
    if (mix.isEmpty())
        return 0.0;
    double bytes = 0.0;
    for (const Exchange& e : mix)
        bytes += e.requestBytes + e.replyBytes;
    // For {2, 11} and {2, 16}: 31 bytes are 310 bits, 155 per exchange on average, so 9600 baud
    // carries 61.9 exchanges per second.
    const double meanBits = BitsPerByte * bytes / static_cast<double>(mix.size());
    return baud / meanBits;
}

double LineSeconds(int exchanges, const Exchange& shape, int baud)
{
    // 37 exchanges of {2, 10} take 37 * 10 * 12 / 9600 = 0.4625 s.
    return exchanges * BitsPerByte * double(shape.requestBytes + shape.replyBytes) / baud;
}
