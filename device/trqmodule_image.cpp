#include "device/trqmodule.h"

#include "device/protocol.h"
#include "device/rs232.h"

#include <cstring>

namespace {

// Parameter sets that carry a level name: eight automatic, four manual.
constexpr int AutoLevelSets = 8;
constexpr int ManualLevelSets = 4;

// Writes the two-byte level name found at `address` into `text`; a zero byte
// ends the name early. No other byte is filtered.
void CopyLevelName(const unsigned char* eeprom, int address, char* text)
{
    int length = 0;
    while (length < 2 && eeprom[address + length] != 0) {
        text[length] = static_cast<char>(eeprom[address + length]);
        ++length;
    }
    text[length] = '\0';
}

int LevelNameAddress(int parameterSet, int level)
{
    return parameterSet + EepromLayout::ParameterSetSize * level + EepromLayout::LevelNameOffset;
}

bool IsSetupNumber(int setup)
{
    return setup >= 0 && setup < EepromLayout::SetupCount;
}

int SetupRecordAddress(int setup)
{
    return EepromLayout::UserSetups + EepromLayout::SetupRecordSize * setup;
}

} // namespace

void CTRQBaseModule::GetAutoLevelName(int level, char* text) const
{
    // Checked before the image is touched: a wild level must not read past it.
    if (level < 0 || level >= AutoLevelSets) {
        text[0] = '\0';
        return;
    }
    CopyLevelName(Eeprom, LevelNameAddress(EepromLayout::AutoParameterSet, level), text);
}

void CTRQBaseModule::GetManualLevelName(int level, char* text) const
{
    if (level < 0 || level >= ManualLevelSets) {
        text[0] = '\0';
        return;
    }
    CopyLevelName(Eeprom, LevelNameAddress(EepromLayout::ManualParameterSet, level), text);
}

void CTRQBaseModule::GetSetupRecord(int setup, unsigned char* destination) const
{
    // The callers loop over 0..7; any other number must not reach past the image.
    if (!IsSetupNumber(setup))
        return;
    std::memcpy(destination, Eeprom + SetupRecordAddress(setup), EepromLayout::SetupRecordSize);
}

void CTRQBaseModule::PutSetupRecord(int setup, const unsigned char* source)
{
    if (!IsSetupNumber(setup))
        return;
    std::memcpy(Eeprom + SetupRecordAddress(setup), source, EepromLayout::SetupRecordSize);
}

// One byte into the register, most significant bit first. The device checks
// the setup area with exactly this shift-in form (two zero bytes appended),
// so no table-driven variant is used.
unsigned CTRQBaseModule::Crc16Step(unsigned reg, unsigned char byte)
{
    for (int bit = 7; bit >= 0; --bit) {
        const bool carry = (reg & 0x8000u) != 0;
        reg = ((reg << 1) | ((byte >> bit) & 1u)) & 0xFFFFu;
        if (carry)
            reg ^= 0x8005u;
    }
    return reg;
}

unsigned CTRQBaseModule::Crc16(int first, int last) const
{
    if (first < 0 || first >= EepromLayout::Size || last < 0 || last >= EepromLayout::Size
        || first >= last)
        return 0;
    unsigned reg = 0xFFFF;
    for (int address = first; address <= last; ++address)
        reg = Crc16Step(reg, Eeprom[address]);
    reg = Crc16Step(reg, 0);
    reg = Crc16Step(reg, 0);
    return reg;
}

// A block reply's eight data bytes go into the image whatever its sum says;
// returns whether the sum matches. A wrong sum may mean a reply spliced from
// two, so the next request waits for a quiet line.
bool CTRQBaseModule::StoreBlockReply(int block)
{
    std::memcpy(Eeprom + EepromLayout::BlockSize * block, ReplyBuffer, EepromLayout::BlockSize);
    if (BlockSumMatches(ReplyBuffer))
        return true;
    Line.ReplyFoundWrong();
    return false;
}
