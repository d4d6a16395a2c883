#include "line_rate.h"

double LineLimit(const QList<Exchange>& mix, int baud)
{
    if (mix.isEmpty())
        return 0.0;
    double bytes = 0.0;
    for (const Exchange& e : mix)
        bytes += e.requestBytes + e.replyBytes;
    const double meanBits = 10.0 * bytes / static_cast<double>(mix.size());
    return baud / meanBits;
}
