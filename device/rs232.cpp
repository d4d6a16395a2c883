#include "device/rs232.h"

#include "device/module_owner.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/dispatch.h"
#include "platform/serial_line.h"

#include <cstring>

unsigned char RxBuffer[RxBufferSize] = {};
int RxCount = 0;

namespace {

TModuleOwner& Owner()
{
    return *Module->OwnerForm;
}

// The line is built only when its level is on: the receive path runs for
// every chunk, and in normal use no line is written.
template <typename MakeLine>
void SerialLog(int aboveLevel, MakeLine makeLine)
{
    if (ProgrammInfo.DebugLevel > aboveLevel)
        Owner().AppendSerialLog(makeLine());
}

// The one way onto the line: clears the receive count first, so every byte
// that arrives after the request left belongs to its reply and whatever came
// before is discarded, and tells the ledger when the request went out, from
// which it judges what comes back.
void WriteToPort(const unsigned char* bytes, int count)
{
    RxCount = 0;
    Module->Line.RequestSent(count, Owner().NowNs());
    Owner().CommPort().Write(bytes, count);
}

} // namespace

void Send2Bytes(unsigned char command, unsigned char parameter)
{
    const unsigned char bytes[2] = {command, parameter};
    WriteToPort(bytes, 2);
    SerialLog(1, [&] { return QStringLiteral("Sende 2 Bytes: %1, %2").arg(QChar(command)).arg(parameter); });
}

void Send3Bytes(unsigned char command, unsigned char parameter1, unsigned char parameter2)
{
    const unsigned char bytes[3] = {command, parameter1, parameter2};
    WriteToPort(bytes, 3);
    SerialLog(2, [&] {
        return QStringLiteral("Sende 3 Bytes: %1, %2, %3").arg(QChar(command)).arg(parameter1).arg(parameter2);
    });
}

void SendBytes(const unsigned char* bytes, int count)
{
    WriteToPort(bytes, count);
    SerialLog(0, [&] { return QStringLiteral("Sende %1 Bytes").arg(count); });
}

namespace {

int LogTimeOut()
{
    SerialLog(0, [&] {
        return QStringLiteral("Get Bytes (Timeout) Nur %1 Bytes empfangen - %2").arg(RxCount).arg(MsOfMinute());
    });
    return -1;
}

} // namespace

TLineLedger::TReply TakeAwaitedReply(unsigned char* destination, int n)
{
    TLineLedger& line = Module->Line;
    const TLineLedger::TReply verdict = line.Judge(RxCount, n);
    if (verdict == TLineLedger::TReply::Complete) {
        PeekBytes(destination, n);
        line.ReplyTaken();
    } else if (verdict == TLineLedger::TReply::Untrusted) {
        line.ReplyDropped();
    }
    return verdict;
}

int GetBytes(unsigned char* destination, int n, int timeoutMs)
{
    const std::int64_t startNs = Owner().NowNs();
    SerialLog(0, [&] { return QStringLiteral("Get Bytes (Start) - %1").arg(MsOfMinute()); });
    for (;;) {
        const TLineLedger::TReply verdict = TakeAwaitedReply(destination, n);
        // Bytes of an earlier reply behind the send make whatever follows
        // them untrustworthy: the request fails as if it had gone unanswered.
        if (verdict == TLineLedger::TReply::Untrusted && RxCount <= n)
            return LogTimeOut();
        if (verdict != TLineLedger::TReply::Awaited) {
            SerialLog(0, [&] { return QStringLiteral("Get Bytes (Exit OK) - %1").arg(MsOfMinute()); });
            return RxCount;
        }
        const std::int64_t elapsed = Owner().ElapsedMs(startNs);
        if (elapsed > timeoutMs) {
            Module->Line.ReplyAbandoned();
            return LogTimeOut();
        }
        // Sleep until something happens, at the latest just past the time-out.
        Owner().WaitForEvents(static_cast<int>(timeoutMs - elapsed) + 1);
    }
}

int PeekBytes(unsigned char* destination, int n)
{
    if (RxCount >= n)
        std::memcpy(destination, RxBuffer, static_cast<size_t>(n));
    return RxCount;
}

void DataReceived(const unsigned char* buffer, unsigned length)
{
    const bool counts = length > 0 && Module->Line.BytesArrived(static_cast<int>(length), Owner().NowNs());
    for (unsigned i = 0; counts && i < length; ++i) {
        if (RxCount < RxBufferSize)
            RxBuffer[RxCount] = buffer[i];
        ++RxCount;
    }
    SerialLog(3, [&] { return QStringLiteral("OnDataReceive: %1 Byte - %2").arg(length).arg(MsOfMinute()); });
    // The first step can take a reply that is now complete, the second sends
    // the next poll request at once.
    Module->TxIdle(TxIdleByData);
    Module->TxIdle(TxIdleByData);
}
