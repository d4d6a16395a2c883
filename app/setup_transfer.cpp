// The editor's transfer of the setup area: the blocks the editor works on
// are read only as one sequence the line vouches for; the edited area goes
// back with a fresh checksum, is read back until the device holds it, and
// only then is the device restarted on it.
#include "app/setup_transfer.h"

#include "app/device_rules.h"
#include "device/module_owner.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <vector>

namespace {

constexpr int FirstWrittenAddress = EepromLayout::UserSetups;
constexpr int LastWrittenAddress = EepromLayout::SetupCrcLow;
constexpr int WrittenCount = LastWrittenAddress - FirstWrittenAddress + 1;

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

// The bytes of 291..500 as they are meant to be on the device.
using TWrittenBytes = std::array<unsigned char, WrittenCount>;
using TAddresses = std::vector<int>;

TWrittenBytes WrittenBytesOf(const CTRQBaseModule& module)
{
    TWrittenBytes bytes{};
    std::copy_n(module.Eeprom + FirstWrittenAddress, WrittenCount, bytes.begin());
    return bytes;
}

void PutBack(CTRQBaseModule& module, const TWrittenBytes& intended)
{
    std::copy(intended.begin(), intended.end(), module.Eeprom + FirstWrittenAddress);
}

TAddresses AddressesNotHeld(const CTRQBaseModule& module, const TWrittenBytes& intended)
{
    TAddresses addresses;
    for (int i = 0; i < WrittenCount; ++i)
        if (module.Eeprom[FirstWrittenAddress + i] != intended[i])
            addresses.push_back(FirstWrittenAddress + i);
    return addresses;
}

TAddresses WholeWrittenArea()
{
    TAddresses addresses(WrittenCount);
    std::iota(addresses.begin(), addresses.end(), FirstWrittenAddress);
    return addresses;
}

// The writes are one sequence: an acknowledgement taken out of step may
// belong to another write, so all go once more.
TTransferResult WriteAddresses(CTRQBaseModule& module, TTransferReport& report, const TAddresses& addresses)
{
    report.PhaseBegins(QStringLiteral("Writing Data. Please wait..."), static_cast<int>(addresses.size()));
    const int result = module.RequestSequence([&] {
        report.Progress(0);
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            const int written = module.WriteEEPROMByte(addresses[i]);
            if (written != ReqOk || ConnectionLost())
                return written != ReqOk ? written : int(ReqNoReply);
            report.Progress(static_cast<int>(i + 1));
        }
        return int(ReqOk);
    });
    return Outcome(result);
}

// Reads the area back and finds the addresses whose bytes the device does
// not hold. The block reads store into the image: it is given the intended
// bytes back whatever the read did.
TTransferResult ReadBack(CTRQBaseModule& module, TTransferReport& report, const TWrittenBytes& intended,
                         TAddresses& notHeld)
{
    const TTransferResult read = ReadSetupArea(module, report);
    notHeld = read == TTransferResult::Done ? AddressesNotHeld(module, intended) : TAddresses{};
    PutBack(module, intended);
    return read;
}

// A one-byte acknowledgement carries nothing to check, and a lost write or a
// cell that did not take its byte is acknowledged all the same: only reading
// the area back shows what the device holds. What it does not hold is
// written once more; still not held, the area is not to be started from.
TTransferResult VerifyWrittenArea(CTRQBaseModule& module, TTransferReport& report, const TWrittenBytes& intended)
{
    TAddresses notHeld;
    TTransferResult result = ReadBack(module, report, intended, notHeld);
    if (result != TTransferResult::Done || notHeld.empty())
        return result;
    result = WriteAddresses(module, report, notHeld);
    if (result != TTransferResult::Done)
        return result;
    result = ReadBack(module, report, intended, notHeld);
    if (result != TTransferResult::Done)
        return result;
    return notHeld.empty() ? TTransferResult::Done : TTransferResult::NoAnswer;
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
    StoreSetupChecksum(module);
    const TWrittenBytes intended = WrittenBytesOf(module);
    // Unless the device holds the whole area as meant: no reset, so that it
    // does not start from a half-written setup area.
    TTransferResult result = WriteAddresses(module, report, WholeWrittenArea());
    if (result == TTransferResult::Done)
        result = VerifyWrittenArea(module, report, intended);
    if (result != TTransferResult::Done)
        return result;
    return ResetAndReadSetupState(module, report);
}
