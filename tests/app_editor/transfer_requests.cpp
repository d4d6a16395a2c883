#include "transfer_requests.h"

#include "request_bytes.h"

#include "device/trqmodule.h"

#include <QStringList>

namespace {

constexpr int FirstWritten = EepromLayout::UserSetups;
constexpr int LastWritten = EepromLayout::SetupCrcLow;

} // namespace

QByteArray WriteRequest(int address, unsigned char value)
{
    QByteArray bytes = Request(address <= 255 ? 'S' : 's', address % 256);
    bytes.append(static_cast<char>(value));
    return bytes;
}

QList<QByteArray> SetupAreaRead()
{
    QList<QByteArray> reads;
    for (int block = 36; block <= 62; ++block)
        reads << Request('f', block);
    return reads;
}

QList<QByteArray> ImageWrites(int first, int count)
{
    QList<QByteArray> writes;
    for (int address = first; address < first + count; ++address)
        writes << WriteRequest(address, Module->Eeprom[address]);
    return writes;
}

QList<QByteArray> WrittenAreaWrites()
{
    return ImageWrites(FirstWritten, LastWritten - FirstWritten + 1);
}

QList<QByteArray> ResetAndStateRead()
{
    return {Request('X', 0), Request('Q', 8)};
}

QList<QByteArray> FromTheTransfer(const QList<QByteArray>& requests)
{
    const qsizetype start = requests.indexOf(Request('f', 36));
    return start < 0 ? QList<QByteArray>() : requests.mid(start);
}

QString RequestMismatches(const QList<QByteArray>& requests, const QList<QByteArray>& expected)
{
    QStringList differences;
    for (int i = 0; i < expected.size(); ++i) {
        const QByteArray got = requests.value(i);
        if (got != expected.at(i))
            differences << QString("request %1: %2 instead of %3").arg(i).arg(got.toHex(' '), expected.at(i).toHex(' '));
    }
    for (qsizetype i = expected.size(); i < requests.size(); ++i)
        if (requests.at(i).at(0) != 'd')
            differences << QString("request %1 after the transfer: %2").arg(i).arg(requests.at(i).toHex(' '));
    return differences.join("; ");
}
