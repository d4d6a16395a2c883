/*
 * Keeps the device module's basic state and opens and closes its port. Open and Close both run
 * Reset, which returns poll cycle, line account and device picture to their unconnected values but
 * leaves the port itself alone. PortOpen ties them together: Open sets it once the port reports a
 * connection, and Close closes the port only while it is set.
 */
#include "device/trqmodule.h"

#include "device/module_owner.h"
#include "device/programm_info.h"
#include "device/rs232.h"
#include "platform/serial_line.h"
#include "platform/log_sink.h"

#include <cstring>
#include <exception>

CTRQBaseModule* Module = nullptr;
unsigned char ReplyBuffer[256] = {};

CTRQBaseModule::CTRQBaseModule(TModuleOwner* owner)
    : OwnerForm(owner), LogMemo(nullptr)
{
    // Runs this class's Reset even when a derived class overrides it, as virtual calls in a
    // constructor do.
    Reset();
}

CTRQBaseModule::~CTRQBaseModule()
{
    // A poll step asked for must not run on a module that is gone.
    TModuleOwner::ForgetPlatformStep();
}

void CTRQBaseModule::Reset()
{
    PortOpen = 0;
    RxTimedOut = 0;
    TxBusy = 0;
    PollIndex = 0;
    LastTakenStep = -1;
    StepBeforeLastTake = -1;
    AwaitReply = 0;
    RetryCount = 0;
    TxModeChange = 0;
    TxModeCur = TxStop;
    TxModeReq = TxStop;
    // The receive count belongs to the line's account: both start anew.
    Line.Reset(ProgrammInfo.ReplyTimeout);
    RxCount = 0;
    std::memset(RxBuffer, 0, sizeof RxBuffer);

    ModelCode = 0;
    ChannelCnt = 0;
    SwMajor = 0;
    SwMinor = 0;
    ProductFamily = 0;
    for (int i = 0; i < MaxChannels; ++i) {
        Gain[i] = 0;
        ChnState[i] = 0;
        ChnMode[i] = 0;
        ChnError[i] = 0;
        Signal[i] = 0;
    }
    ErrorFlags = 0;
    AnalogOut = 0;
    DevState = 0;
    SetupState = 0;
    CurrentSetup = 0;
    LedRedMask = 0;
    LedGreenMask = 0;
    LedOutFlags = 0;
    PartnerCode = 0;
    CmdCount = 0;
    LastCmd = 0;
    PulseMode = 0;
    PulseState = 0;

    std::memset(Eeprom, 0xFF, sizeof Eeprom);
}

int CTRQBaseModule::Open(const char* portName)
{
    // Also hands the current ReplyTimeout to the line ledger; a later change reaches it only at
    // the next Reset.
    Reset();
    const QString name = QString::fromLatin1(portName);
    Log(QStringLiteral("Öffne %1 ...").arg(name));
    TSerialLine& port = OwnerForm->CommPort();
    port.SetCustomPortName(name);
    try {
        port.Open();
    } catch (...) {
        Log(name + QStringLiteral(" ist nicht verfügbar"));
        return 1;
    }
    // Open can return without throwing and still leave no connection, hence the separate result 2.
    if (port.Connected()) {
        PortOpen = 1;
        return 0;
    }
    Log(name + QStringLiteral(" konnte nicht geöffnet werden"));
    port.Close();
    Log(QStringLiteral("Comport geschlossen"));
    return 2;
}

void CTRQBaseModule::Close()
{
    // Must come before Reset, which clears PortOpen; a second Close therefore only resets again.
    if (PortOpen == 1) {
        OwnerForm->CommPort().Close();
        Log(QStringLiteral("Comport geschlossen"));
    }
    PortOpen = 0;
    Reset();
}

void CTRQBaseModule::SetLogMemo(TLogSink* memo)
{
    // Not owned: the destructor does not delete it, and null turns logging off.
    LogMemo = memo;
}

void CTRQBaseModule::Log(const QString& line) const
{
    if (LogMemo)
        LogMemo->AppendLine(line);
}
