// The editor's transfer of the setup area: the blocks the editor works on
// are read only as one sequence the line vouches for; the edited area goes
// back with a fresh checksum, and the device is restarted on it.
#include "app/setup_transfer.h"

#include "app/device_rules.h"
#include "device/module_owner.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"

namespace {

constexpr int FirstWrittenAddress = EepromLayout::UserSetups;
constexpr int LastWrittenAddress = EepromLayout::SetupCrcLow;

// A time-out given up inside a wait has disconnected already: nothing more
// may be sent.
bool ConnectionLost()
{
    return ProgrammInfo.Connected == 0;
}

TTransferResult Outcome(int requestResult)
{
    if (ConnectionLost())
        return TTransferResult::ConnectionLost;
    return requestResult == ReqOk ? TTransferResult::Done : TTransferResult::NoAnswer;
}

void StoreSetupChecksum(CTRQBaseModule& module)
{
    const unsigned crc = module.Crc16(EepromLayout::CrcFirst, EepromLayout::CrcLast);
    module.Eeprom[EepromLayout::SetupCrcHigh] = static_cast<unsigned char>(crc >> 8);
    module.Eeprom[EepromLayout::SetupCrcLow] = static_cast<unsigned char>(crc & 0xFF);
}

int WriteWrittenArea(CTRQBaseModule& module, TTransferReport& report)
{
    for (int address = FirstWrittenAddress; address <= LastWrittenAddress; ++address) {
        const int result = module.WriteEEPROMByte(address);
        if (result != ReqOk || ConnectionLost())
            return result != ReqOk ? result : int(ReqNoReply);
        report.Progress(address - FirstWrittenAddress + 1);
    }
    return ReqOk;
}

// The setup state decides what the view buttons allow: taken only once the
// line has shown it was the device's answer.
TTransferResult ResetAndReadSetupState(CTRQBaseModule& module, TTransferReport& report)
{
    report.PhaseBegins(QStringLiteral("Device Reset..."), 0);
    module.ResetDevice();
    module.OwnerForm->Pause(ResetPauseMs);
    if (ConnectionLost())
        return TTransferResult::ConnectionLost;
    module.RequestSequence([&module] { return module.ReadSetupState(); });
    return ConnectionLost() ? TTransferResult::ConnectionLost : TTransferResult::Done;
}

} // namespace

TTransferResult ReadSetupArea(CTRQBaseModule& module, TTransferReport& report)
{
    report.PhaseBegins(QStringLiteral("Reading Data. Please wait..."), SetupBlockCount);
    // Read again, the bar starts over.
    const int result = module.RequestSequence([&] {
        report.Progress(0);
        for (int block = FirstSetupBlock; block <= LastSetupBlock; ++block) {
            const int blockResult = module.ReadEEPROMBlock(block);
            if (blockResult != ReqOk || ConnectionLost())
                return blockResult;
            report.Progress(block - FirstSetupBlock + 1);
        }
        return int(ReqOk);
    });
    return Outcome(result);
}

TTransferResult WriteSetupArea(CTRQBaseModule& module, TTransferReport& report)
{
    report.PhaseBegins(QStringLiteral("Writing Data. Please wait..."), LastWrittenAddress - FirstWrittenAddress + 1);
    StoreSetupChecksum(module);
    // A failed write leaves part of the area on the device: no reset then,
    // so the device does not start from a half-written setup area.
    const TTransferResult written = Outcome(WriteWrittenArea(module, report));
    if (written != TTransferResult::Done)
        return written;
    return ResetAndReadSetupState(module, report);
}
