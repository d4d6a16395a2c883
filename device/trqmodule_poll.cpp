// The poll state machine. Each TxIdle call does one step and never waits:
// it either sends the request of the current step or checks whether that
// request's reply is complete. The 50 ms tick and the data-received handler
// both call it, so the cycle runs as fast as the device answers while the
// tick keeps it going and measures the time-out.
#include "device/trqmodule.h"

#include "device/module_owner.h"
#include "device/programm_info.h"
#include "device/protocol.h"
#include "device/rs232.h"
#include "platform/dispatch.h"

namespace {

// Steps a reply may stay outstanding before the receive time-out is flagged.
constexpr int MaxRetries = 30;

// The connect read covers blocks 0..36; steps 1..37 of the main cycle.
constexpr int LastConnectBlock = 36;
constexpr int ConnectReadEnd = LastConnectBlock + 2;

// Clears the re-entry guard however the step ends, so a failed write cannot
// leave the state machine blocked for good.
class TBusyGuard {
public:
    explicit TBusyGuard(int& busy) : busy_(busy) { busy_ = 1; }
    ~TBusyGuard() { busy_ = 0; }
private:
    int& busy_;
};

bool IsPulseControlStep(int pollIndex, int slotCount)
{
    return (slotCount == 2 && pollIndex >= 5) || (slotCount == 4 && pollIndex >= 9);
}

} // namespace

int SlotCountOfModel(int deviceModel)
{
    switch (deviceModel) {
    case ModelNvx2000: return 2;
    case ModelNvx4000:
    case ModelNvx3000: return 4;
    default: return 8;
    }
}

int CTRQBaseModule::SlotCount() const
{
    return SlotCountOfModel(ProgrammInfo.DeviceModel);
}

void CTRQBaseModule::RepaintOwnerAfterReply()
{
    if (AwaitReply == 0 && OwnerForm)
        OwnerForm->Refresh();
}

void CTRQBaseModule::TxIdle(TTxIdleCaller caller)
{
    if (TxBusy) {
        Log(QStringLiteral("TxIdle: (Blockiert)"));
        return;
    }
    TBusyGuard guard(TxBusy);

    if (AwaitReply == 0 && TxModeChange == 1) {
        TxModeCur = TxModeReq;
        PollIndex = 0;
        LastTakenStep = -1;
        TxModeChange = 0;
    }

    const bool verbose = ProgrammInfo.DebugLevel > 3;
    const bool wasAwaiting = AwaitReply == 1;
    const bool polling = TxModeCur == TxMainCycle || TxModeCur == TxChannelCycle;
    const bool held = polling && HoldForLine();
    switch (TxModeCur) {
    case TxMainCycle:
        if (verbose)
            Log(QStringLiteral("TxIdle: MainIdle"));
        if (!held)
            TxMainIdle();
        break;
    case TxChannelCycle:
        if (verbose)
            Log(QStringLiteral("TxIdle: ChannelIdle"));
        if (!held)
            TxChannelIdle();
        break;
    default:
        if (verbose)
            Log(QStringLiteral("TxIdle: Stop"));
        break;
    }
    CountStep(caller, !wasAwaiting && AwaitReply == 1, held);
}

// Whether this step must wait for the line instead of running. A reply
// behind which bytes of an earlier one came is dropped, and the cycle goes
// back to the step before it, whose reply was then cut short; a request
// waits until the line is quiet once it has been out of step.
bool CTRQBaseModule::HoldForLine()
{
    if (AwaitReply == 1 && ReplySpoiled()) {
        AwaitReply = 0;
        if (LastTakenStep >= 0)
            PollIndex = LastTakenStep;
        LastTakenStep = -1;
        Log(QStringLiteral("TxIdle: Leitung nicht synchron"));
        return true;
    }
    return AwaitReply == 0 && !LineReadyToSend();
}

// The receive time-out: a step that leaves a reply awaited, or a request
// held back, counts when the sequence timer runs it, and the call that sent
// the request counts as the first. The 31st such step gives up.
void CTRQBaseModule::CountStep(TTxIdleCaller caller, bool sent, bool held)
{
    if (AwaitReply == 1 || held) {
        if (sent || caller == TxIdleByTimer) {
            ++RetryCount;
            if (RetryCount >= 2 && LogMemo)
                Log(QStringLiteral("Retry = %1").arg(RetryCount));
        }
    } else {
        RetryCount = 0;
    }
    if (RetryCount > MaxRetries) {
        RxTimedOut = 1;
        AwaitReply = 0;
        RetryCount = 0;
        Log(QStringLiteral("TxIdle: Timeout"));
    }
}

void CTRQBaseModule::NoteReplyTaken(int step)
{
    LastTakenStep = step;
    AwaitReply = 0;
}

void CTRQBaseModule::TxMainIdle()
{
    const int p = PollIndex;
    const int slotCount = SlotCount();
    if (ProgrammInfo.DebugLevel > 2)
        Log(QStringLiteral("TxMainIdle: Sequenz %1%2").arg(p).arg(AwaitReply ? QStringLiteral(" Empfang") : QStringLiteral(" Senden")));

    if (p == 0) {
        if (AwaitReply == 0) {
            Send2Bytes(CmdStatusPoll, 0x00);
            AwaitReply = 1;
        } else {
            const int length = StatusReplyLength(slotCount);
            if (PeekBytes(ReplyBuffer, length) >= length) {
                for (int i = 0; i < slotCount; ++i)
                    ChnMode[i] = ReplyBuffer[i];
                StoreLedBytes(slotCount);
                NoteReplyTaken(p);
                PollIndex = ProgrammInfo.DataComplete ? 0 : 1;
            }
        }
    } else if (p < ConnectReadEnd) {
        const int block = p - 1;
        if (AwaitReply == 0) {
            Send2Bytes(CmdBlockRead, static_cast<unsigned char>(block));
            AwaitReply = 1;
            Log(QStringLiteral("Lese EEPROM Block %1").arg(block));
            if (OwnerForm)
                OwnerForm->SetProgressText(QStringLiteral("Reading Data...%1%").arg(block * 100 / LastConnectBlock));
        } else if (PeekBytes(ReplyBuffer, BlockReplyLength) >= BlockReplyLength) {
            // A block with a wrong sum is asked for again, once the line is quiet.
            if (StoreBlockReply(block))
                PollIndex = p + 1;
            NoteReplyTaken(p);
            if (PollIndex == ConnectReadEnd)
                FinishConnectRead();
        }
    }
    RepaintOwnerAfterReply();
}

void CTRQBaseModule::FinishConnectRead()
{
    PollIndex = 0;
    if (OwnerForm)
        OwnerForm->SetProgressText(QString());
    ProgrammInfo.DataComplete = true;
    if (OwnerForm)
        OwnerForm->MapUpdate();
}

void CTRQBaseModule::StoreLedBytes(int slotCount)
{
    switch (slotCount) {
    case 2:
        LedRedMask = LedGreenMask = LedOutFlags = ReplyBuffer[2];
        break;
    case 4:
        LedRedMask = ReplyBuffer[4];
        LedGreenMask = LedOutFlags = ReplyBuffer[5];
        break;
    default:
        LedRedMask = ReplyBuffer[8];
        LedGreenMask = ReplyBuffer[9];
        LedOutFlags = ReplyBuffer[10];
        break;
    }
}

void CTRQBaseModule::StoreChannelReply(int slotCount, int channel)
{
    for (int i = 0; i < slotCount; ++i)
        ChnState[i] = ReplyBuffer[i];
    Gain[channel] = ReplyBuffer[slotCount];
    ChnMode[channel] = ReplyBuffer[slotCount + 1];
    ChnError[channel] = ReplyBuffer[slotCount + 2];
    Signal[channel] = ReplyBuffer[slotCount + 3];
    AnalogOut = ReplyBuffer[slotCount + 4];
    DevState = ReplyBuffer[slotCount + 5];
    PartnerCode = ReplyBuffer[slotCount + 7];
}

void CTRQBaseModule::StorePulseReply()
{
    CmdCount = ReplyBuffer[0] * 256 + ReplyBuffer[1];
    LastCmd = ReplyBuffer[2];
    PulseMode = ReplyBuffer[3];
    PulseState = ReplyBuffer[4];
}

void CTRQBaseModule::TxChannelIdle()
{
    const int p = PollIndex;
    const int slotCount = SlotCount();
    if (ProgrammInfo.DebugLevel > 2)
        Log(QStringLiteral("TxChannelIdle: Sequenz %1%2").arg(p).arg(AwaitReply ? QStringLiteral(" Empfang") : QStringLiteral(" Senden")));

    const bool statusStep = (p % 2) == 0;
    const bool pulseStep = !statusStep && IsPulseControlStep(p, slotCount);
    const int channel = (p - 1) / 2;

    if (AwaitReply == 0) {
        if (statusStep)
            Send2Bytes(CmdStatusPoll, 0x00);
        else if (pulseStep)
            Send2Bytes(CmdPulseControl, 0x00);
        else
            Send2Bytes(CmdChannelData, static_cast<unsigned char>(channel));
        AwaitReply = 1;
    } else if (statusStep) {
        const int length = StatusReplyLength(slotCount);
        if (PeekBytes(ReplyBuffer, length) >= length) {
            StoreLedBytes(slotCount);
            NoteReplyTaken(p);
            PollIndex = p + 1;
        }
    } else if (pulseStep) {
        if (PeekBytes(ReplyBuffer, PulseReplyLength) >= PulseReplyLength) {
            StorePulseReply();
            NoteReplyTaken(p);
            PollIndex = p + 1;
            if ((slotCount == 2 && PollIndex > 5) || (slotCount == 4 && PollIndex > 9))
                PollIndex = 0;
        }
    } else {
        const int length = ChannelReplyLength(slotCount);
        if (PeekBytes(ReplyBuffer, length) >= length) {
            StoreChannelReply(slotCount, channel);
            NoteReplyTaken(p);
            PollIndex = p + 1;
            if (slotCount == 2 && !ProgrammInfo.PulseCtrlAvailable && PollIndex > 3)
                PollIndex = 0;
            else if (slotCount == 8 && PollIndex > 15)
                PollIndex = 0;
        }
    }
    RepaintOwnerAfterReply();
}

int CTRQBaseModule::SetTxMode(int mode)
{
    TxModeReq = mode;
    TxModeChange = 1;
    for (;;) {
        HandleMessage();
        if (!OwnerForm || !OwnerForm->SequenceTimerEnabled()) {
            Log(QStringLiteral("****** SetTxMode: Fehler! - Ablauftimer läuft nicht! ******"));
            return 0;
        }
        if (TxModeChange != 1)
            return 0;
    }
}

int CTRQBaseModule::GetTxMode() const
{
    return TxModeCur;
}

int CTRQBaseModule::GetPollChannel() const
{
    return PollIndex >> 1;
}
