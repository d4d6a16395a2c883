// The blocking requests: each sends one request, waits for its reply while
// the program keeps handling events, and returns a small result code.
#include "device/trqmodule.h"

#include "device/programm_info.h"
#include "device/protocol.h"
#include "device/rs232.h"
#include "device/module_owner.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int BlockTimeoutExtraMs = 400;
// A write is sent again when its acknowledgement was spoiled (writing the
// same byte twice does no harm); only a device that does not answer at all
// fails it at once.
constexpr int WriteAttempts = 3;

// What the blocking requests write into the module: a sequence that fails
// puts it back, so that nothing it read on a line out of step stays.
struct TRequestFields {
    int modelCode, channelCnt, swMajor, swMinor, productFamily;
    int setupState, errorFlags, currentSetup;
    unsigned char eeprom[EepromLayout::Size];

    explicit TRequestFields(const CTRQBaseModule& m)
        : modelCode(m.ModelCode), channelCnt(m.ChannelCnt), swMajor(m.SwMajor), swMinor(m.SwMinor),
          productFamily(m.ProductFamily), setupState(m.SetupState), errorFlags(m.ErrorFlags),
          currentSetup(m.CurrentSetup)
    {
        std::memcpy(eeprom, m.Eeprom, sizeof eeprom);
    }

    void PutBack(CTRQBaseModule& m) const
    {
        m.ModelCode = modelCode;
        m.ChannelCnt = channelCnt;
        m.SwMajor = swMajor;
        m.SwMinor = swMinor;
        m.ProductFamily = productFamily;
        m.SetupState = setupState;
        m.ErrorFlags = errorFlags;
        m.CurrentSetup = currentSetup;
        std::memcpy(m.Eeprom, eeprom, sizeof eeprom);
    }
};

// A one-byte reply counts only when exactly one byte came: a second byte in
// the same chunk means the line is out of step.
int OneByteResult(int received)
{
    return received == 1 ? ReqOk : ReqNoReply;
}

} // namespace

// Waits, sleeping until the next event, until a request may go out (or,
// with `quietEvenInStep`, until the line has been quiet for the quiet gap
// however it stands); false when that did not happen within timeoutMs,
// because bytes kept coming.
bool CTRQBaseModule::WaitForLine(bool quietEvenInStep, int timeoutMs)
{
    const std::int64_t startNs = OwnerForm->NowNs();
    for (;;) {
        const std::int64_t now = OwnerForm->NowNs();
        const std::int64_t quietFrom = Line.QuietFromNs();
        if (now >= quietFrom) {
            Line.QuietObserved(now);
            return true;
        }
        if (!quietEvenInStep && Line.ReadyToSend(now))
            return true;
        const std::int64_t elapsed = OwnerForm->ElapsedMs(startNs);
        if (elapsed > timeoutMs)
            return false;
        const std::int64_t msUntilQuiet = (quietFrom - now) / 1000000 + 1;
        OwnerForm->WaitForEvents(static_cast<int>(std::min<std::int64_t>(timeoutMs - elapsed + 1, msUntilQuiet)));
    }
}

// Whether a request may go out: once the port is closed (the connection was
// given up inside a wait) nothing more may; after signs of an unsteady line
// not before it has gone quiet, within the reply's own time-out.
bool CTRQBaseModule::WaitUntilMaySend(int timeoutMs)
{
    return PortOpen != 0 && WaitForLine(false, timeoutMs) && PortOpen != 0;
}

// A reply shows itself the request's own only by what follows it: nothing
// for a quiet gap after the sequence's last reply.
bool CTRQBaseModule::WaitForSequenceConfirmed()
{
    return WaitForLine(true, ProgrammInfo.ReplyTimeout) && PortOpen != 0 && Line.SequenceInStep();
}

// A failed sequence leaves the module as it found it: what its requests
// read may be spliced, and even a part that was confirmed belongs to a whole
// that was not.
int CTRQBaseModule::RequestSequence(const std::function<int()>& requests)
{
    constexpr int Attempts = 2;
    const TRequestFields before(*this);
    int result = ReqNoReply;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        Line.BeginSequence();
        result = requests();
        if (PortOpen == 0) {
            result = ReqNoReply;
            break;
        }
        if (WaitForSequenceConfirmed())
            break;
        result = ReqNoReply;
        Log(QStringLiteral("Sequenz nicht synchron, Versuch %1").arg(attempt + 1));
    }
    if (result != ReqOk)
        before.PutBack(*this);
    return result;
}

int CTRQBaseModule::AwaitOneByteReply()
{
    return OneByteResult(GetBytes(ReplyBuffer, 1, ProgrammInfo.ReplyTimeout));
}

int CTRQBaseModule::OneByteRequest(unsigned char command, unsigned char parameter, int* field)
{
    if (!WaitUntilMaySend(ProgrammInfo.ReplyTimeout))
        return ReqNoReply;
    Send2Bytes(command, parameter);
    if (AwaitOneByteReply() != ReqOk)
        return ReqNoReply;
    if (field)
        *field = ReplyBuffer[0];
    return ReqOk;
}

int CTRQBaseModule::ResetDevice()
{
    const int result = OneByteRequest(CmdControl, 0x00, nullptr);
    // Answered or not, the device may be starting up again.
    Line.DeviceRestarted();
    return result;
}
int CTRQBaseModule::StartDiagnostic() { return OneByteRequest(CmdDiagMode, 0x05, nullptr); }
int CTRQBaseModule::StartPcMode() { return OneByteRequest(CmdControl, 0x04, nullptr); }
int CTRQBaseModule::EndPcMode() { return OneByteRequest(CmdControl, 0x05, nullptr); }
int CTRQBaseModule::ReadModelCode() { return OneByteRequest(CmdIdent, 0x00, &ModelCode); }
int CTRQBaseModule::ReadChannelCount() { return OneByteRequest(CmdIdent, 0x01, &ChannelCnt); }
int CTRQBaseModule::ReadSwMajor() { return OneByteRequest(CmdIdent, 0x02, &SwMajor); }
int CTRQBaseModule::ReadSwMinor() { return OneByteRequest(CmdIdent, 0x03, &SwMinor); }
int CTRQBaseModule::ReadProductFamily() { return OneByteRequest(CmdIdent, 0x05, &ProductFamily); }
int CTRQBaseModule::ReadSetupState() { return OneByteRequest(CmdStatus, 0x08, &SetupState); }
int CTRQBaseModule::ReadErrorFlags() { return OneByteRequest(CmdStatus, 0x04, &ErrorFlags); }
int CTRQBaseModule::ReadCurrentSetup() { return OneByteRequest(CmdStatus, 0x0E, &CurrentSetup); }

int CTRQBaseModule::SetDiagChannel(int channel)
{
    if (!WaitUntilMaySend(ProgrammInfo.ReplyTimeout))
        return ReqNoReply;
    Send3Bytes(CmdDiagChannel, 0x0E, static_cast<unsigned char>(channel & 0xFF));
    return AwaitOneByteReply();
}

int CTRQBaseModule::ReadEEPROMBlock(int block)
{
    Log(QStringLiteral("ReadEEPROMBlock liest Block %1").arg(block));
    if (TxModeCur != TxStop)
        return ReqPollingActive;
    if (block < 0 || block >= EepromLayout::BlockCount)
        return ReqBadBlock;
    const int timeoutMs = ProgrammInfo.ReplyTimeout + BlockTimeoutExtraMs;
    if (!WaitUntilMaySend(timeoutMs))
        return ReqNoReply;
    Send2Bytes(CmdBlockRead, static_cast<unsigned char>(block));
    // More bytes than a block has may be a stray byte in front of it: the
    // block is not trusted, as if it had gone unanswered.
    if (GetBytes(ReplyBuffer, BlockReplyLength, timeoutMs) != BlockReplyLength)
        return ReqNoReply;
    return StoreBlockReply(block) ? ReqOk : ReqBadSum;
}

int CTRQBaseModule::WriteEEPROMByte(int address)
{
    Log(QStringLiteral("WriteEEPROMByte schreibt Adresse %1").arg(address));
    if (TxModeCur != TxStop)
        return ReqPollingActive;
    // Only image addresses can be sent; anything else would read past the image.
    if (address < 0 || address >= EepromLayout::Size)
        return ReqNoReply;
    const unsigned char request[3] = {
        address <= 255 ? CmdWriteLow : CmdWriteHigh,
        static_cast<unsigned char>(address % 256),
        Eeprom[address],
    };
    for (int attempt = 0; attempt < WriteAttempts; ++attempt) {
        if (!WaitUntilMaySend(ProgrammInfo.ReplyTimeout))
            return ReqNoReply;
        SendBytes(request, 3);
        if (AwaitOneByteReply() == ReqOk)
            return ReqOk;
        if (PortOpen == 0 || !Line.LastReplyDropped())
            return ReqNoReply;
    }
    return ReqNoReply;
}
