/*
 * Takes the module through a session in the world's virtual time: connect and check, poll, wait
 * for the image, then read, edit and write the setup area. The steps share world.module and the
 * global ProgrammInfo, and each builds on the state the one before it left there.
 */
#include "program_steps.h"

#include "app/device_check.h"
#include "case_world.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"

namespace {

// The wait panel and its bar show nothing anyone checks here.
class TUnseenTransferReport : public TTransferReport {
public:
    void PhaseBegins(const QString&, int) override {}
    void Progress(int) override {}
};

// What an editor leaves after a user changed a few settings: bytes in the
// first and the last setup, the boost level and the delay.
struct TSetupEdit {
    int address;
    unsigned char value;
};
constexpr TSetupEdit SetupEdits[] = {
    {EepromLayout::UserSetups + 0, 0x21},
    {EepromLayout::UserSetups + 1, 0x40},
    {EepromLayout::UserSetups + 5, 0x07},
    {EepromLayout::UserSetups + 7 * EepromLayout::SetupRecordSize + 2, 0x33},
    {EepromLayout::BoostLevel, 0x02},
    {EepromLayout::DelayIndex, 0x05},
};

} // namespace

int ConnectAndCheck(TCaseWorld& world, TDeviceCheckReport& report)
{
    if (world.module.Open("COM1") != 0)
        return 1;
    ProgrammInfo.Connected = 1;
    // Cleared before the check, or WaitForConnectRead would return at once on a true left from an
    // earlier connection.
    ProgrammInfo.DataComplete = false;
    return RunDeviceCheck(world.module, report);
}

void StartPolling(TCaseWorld& world)
{
    world.owner.StartSequenceTimer();
    world.module.SetTxMode(TxMainCycle);
    ProgrammInfo.ChannelCount = world.module.ChannelCnt;
    ProgrammInfo.DeviceModel = world.module.ModelCode == 0 ? 1 : world.module.ModelCode;
}

void WaitForConnectRead(TCaseWorld& world)
{
    // Sets no time limit of its own: it ends when DataComplete turns true or WaitForEvents throws.
    while (!ProgrammInfo.DataComplete)
        world.owner.WaitForEvents(-1);
}

void PollFor(TCaseWorld& world, std::int64_t ns)
{
    world.owner.RunUntil(world.owner.NowNs() + ns);
}

TTransferResult ReadForEditor(TCaseWorld& world)
{
    TUnseenTransferReport report;
    // The mode stays TxStop after the read; WriteEditedSetups is what sets TxMainCycle again.
    world.module.SetTxMode(TxStop);
    return ReadSetupArea(world.module, report);
}

void EditSetups(TCaseWorld& world)
{
    // Changes only the image in memory; the device gets the bytes in WriteEditedSetups.
    for (const TSetupEdit& edit : SetupEdits)
        world.module.Eeprom[edit.address] = edit.value;
}

TTransferResult WriteEditedSetups(TCaseWorld& world)
{
    TUnseenTransferReport report;
    ProgrammInfo.WriteSetupRequest = true;
    const TTransferResult written = WriteSetupArea(world.module, report);
    world.module.SetTxMode(TxMainCycle);
    return written;
}
