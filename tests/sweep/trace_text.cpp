/*
 * Turns bytes, requests and times into text, with RequestText building on HexBytes for everything
 * after the letter.
 */
#include "trace_text.h"

#include "virtual_clock.h"

#include <QStringList>

QString HexBytes(const std::uint8_t* bytes, std::size_t count)
{
    QStringList values;
    for (std::size_t i = 0; i < count; ++i)
        values << QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0'));
    return values.join(QLatin1Char(' '));
}

QString HexBytes(const std::vector<std::uint8_t>& bytes)
{
    return HexBytes(bytes.data(), bytes.size());
}

QString RequestText(const std::vector<std::uint8_t>& request)
{
    if (request.empty())
        return QString();
    // Empty for a one-byte request, whose text is then its letter and a space.
    const std::vector<std::uint8_t> parameters(request.begin() + 1, request.end());
    return QChar(request[0]) + QLatin1Char(' ') + HexBytes(parameters);
}

QString MsText(std::int64_t ns)
{
    // Counted from StartNs, so 1250000000 gives "250.000 ms".
    return QString::number(static_cast<double>(ns - TVirtualClock::StartNs) / 1e6, 'f', 3) + QStringLiteral(" ms");
}
