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

namespace {

// Counted steps without a good reply (the sending call and the sequence
// ticks after it) before the receive time-out is flagged: 30 ticks, 1.5 s.
constexpr int MaxRetries = 30;

// The connect read covers blocks 0..36; steps 1..37 of the main cycle. The
// status step after them shows that the last block was whole before the
// read counts as complete.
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

// After every reply taken, once the step has moved on.
void CTRQBaseModule::RepaintOwnerAfterReply()
{
    if (OwnerForm)
        OwnerForm->Refresh();
}

void CTRQBaseModule::TxIdle(TTxIdleCaller caller)
{
    if (TxBusy) {
        Log(QStringLiteral("TxIdle: (Blockiert)"));
        return;
    }
    // While the time-out question is up nothing may go out: a reply that
    // still comes is only noted by the ledger, and the answer decides.
    if (RxTimedOut == 1)
        return;
    TBusyGuard guard(TxBusy);

    if (AwaitReply == 0 && TxModeChange == 1) {
        TxModeCur = TxModeReq;
        PollIndex = 0;
        LastTakenStep = -1;
        StepBeforeLastTake = -1;
        TxModeChange = 0;
    }

    const bool verbose = ProgrammInfo.DebugLevel > 3;
    const bool wasAwaiting = AwaitReply == 1;
    const bool polling = TxModeCur == TxMainCycle || TxModeCur == TxChannelCycle;
    if (polling)
        AskAgainForDoubtedReply();
    // Once the line has been out of step, a request waits for it to go quiet.
    const bool held = polling && AwaitReply == 0 && !Line.ReadyToSend(OwnerForm->NowNs());
    if (held)
        OwnerForm->StepAt(Line.QuietFromNs());
    goodReplyThisStep_ = false;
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
    if (polling)
        CountStep(caller, !wasAwaiting && Line.Awaiting(), goodReplyThisStep_);
    else
        RetryCount = 0;
    SyncAwaitReply(polling);
}

// Whether a poll reply is awaited is the ledger's to say: it hears every
// request, take, drop and give-up, so the field cannot fall out of step with
// the line.
void CTRQBaseModule::SyncAwaitReply(bool polling)
{
    AwaitReply = polling && Line.Awaiting() ? 1 : 0;
}

// The receive step's one question: has the awaited reply of `length` bytes
// come, and may it be used? A complete one is in ReplyBuffer and taken; an
// untrusted one (spoiled, or longer than its length) is dropped. A take
// shows the reply taken before it good when nothing came against the line
// since then.
bool CTRQBaseModule::TakeReply(int length)
{
    const bool previousStood = Line.LastTakeStands();
    switch (TakeAwaitedReply(ReplyBuffer, length)) {
    case TLineLedger::TReply::Awaited:
        return false;
    case TLineLedger::TReply::Untrusted:
        StepBackToDoubtedReply();
        return false;
    case TLineLedger::TReply::Complete:
        break;
    }
    goodReplyThisStep_ = previousStood;
    StepBeforeLastTake = LastTakenStep;
    LastTakenStep = PollIndex;
    return true;
}

// Bytes that came after a reply was taken (while the next request waited
// for a quiet line, or a wrong sum) mean it may have been cut short: its step
// is asked again.
void CTRQBaseModule::AskAgainForDoubtedReply()
{
    if (AwaitReply == 0 && LastTakenStep >= 0 && !Line.LastTakeStands()) {
        PollIndex = LastTakenStep;
        LastTakenStep = -1;
        StepBeforeLastTake = -1;
    }
}

// An untrusted reply has been thrown away: the cycle goes back to the step
// before it, whose reply may have been cut short by what spoiled this one.
void CTRQBaseModule::StepBackToDoubtedReply()
{
    if (LastTakenStep >= 0)
        PollIndex = LastTakenStep;
    LastTakenStep = -1;
    StepBeforeLastTake = -1;
    Log(QStringLiteral("TxIdle: Leitung nicht synchron"));
}

// A reply found wrong after it was taken (a block whose sum does not match)
// is the same sign as one thrown away: the reply taken before it may have
// been cut short, and its bytes may be what made this one wrong. The cycle
// goes back to that step; without one, it asks for this one again.
void CTRQBaseModule::StepBackBeforeWrongReply()
{
    LastTakenStep = StepBeforeLastTake;
    StepBackToDoubtedReply();
}

// The receive time-out counts the sequence ticks until a good reply comes,
// and the call that sent the first request since then as the first of them:
// a reply that was dropped, found wrong or not yet shown good by the one
// after it does not stop the count, nor do the requests that repeat it, so a
// device whose replies never fit brings the time-out question after the
// same 30 ticks as a silent one. The 31st count gives up.
void CTRQBaseModule::CountStep(TTxIdleCaller caller, bool sent, bool goodReply)
{
    if (goodReply) {
        RetryCount = 0;
    } else if (caller == TxIdleByTimer || (sent && RetryCount == 0)) {
        ++RetryCount;
        if (RetryCount >= 2 && LogMemo)
            Log(QStringLiteral("Retry = %1").arg(RetryCount));
    }
    if (RetryCount > MaxRetries)
        FlagReceiveTimeOut();
}

// The awaited reply is given up here as a blocking wait gives it up: a late
// reply that still comes finds the line not awaiting it.
void CTRQBaseModule::FlagReceiveTimeOut()
{
    RxTimedOut = 1;
    RetryCount = 0;
    Line.ReplyAbandoned();
    Log(QStringLiteral("TxIdle: Timeout"));
}

void CTRQBaseModule::TxMainIdle()
{
    const int p = PollIndex;
    const int slotCount = SlotCount();
    if (ProgrammInfo.DebugLevel > 2)
        Log(QStringLiteral("TxMainIdle: Sequenz %1%2").arg(p).arg(AwaitReply ? QStringLiteral(" Empfang") : QStringLiteral(" Senden")));
    if (p > ConnectReadEnd)
        return;
    const bool statusStep = p == 0 || p == ConnectReadEnd;
    const int block = p - 1;

    if (AwaitReply == 0) {
        if (statusStep) {
            Send2Bytes(CmdStatusPoll, 0x00);
        } else {
            Send2Bytes(CmdBlockRead, static_cast<unsigned char>(block));
            Log(QStringLiteral("Lese EEPROM Block %1").arg(block));
            if (OwnerForm)
                OwnerForm->SetProgressText(QStringLiteral("Reading Data...%1%").arg(block * 100 / LastConnectBlock));
        }
        return;
    }
    if (!TakeReply(statusStep ? StatusReplyLength(slotCount) : BlockReplyLength))
        return;
    if (statusStep) {
        for (int i = 0; i < slotCount; ++i)
            ChnMode[i] = ReplyBuffer[i];
        StoreLedBytes(slotCount);
        if (p == ConnectReadEnd && goodReplyThisStep_)
            FinishConnectRead();
        else if (p == ConnectReadEnd)
            PollIndex = ConnectReadEnd - 1;
        else
            PollIndex = ProgrammInfo.DataComplete ? 0 : 1;
    } else if (StoreBlockReply(block)) {
        PollIndex = p + 1;
    } else {
        // A wrong sum: asked for again, with the block before it, once the
        // line is quiet.
        StepBackBeforeWrongReply();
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
        return;
    }
    const int length = statusStep ? StatusReplyLength(slotCount)
                       : pulseStep ? PulseReplyLength
                                   : ChannelReplyLength(slotCount);
    if (!TakeReply(length))
        return;
    PollIndex = p + 1;
    if (statusStep) {
        StoreLedBytes(slotCount);
    } else if (pulseStep) {
        StorePulseReply();
        if ((slotCount == 2 && PollIndex > 5) || (slotCount == 4 && PollIndex > 9))
            PollIndex = 0;
    } else {
        StoreChannelReply(slotCount, channel);
        if (slotCount == 2 && !ProgrammInfo.PulseCtrlAvailable && PollIndex > 3)
            PollIndex = 0;
        else if (slotCount == 8 && PollIndex > 15)
            PollIndex = 0;
    }
    RepaintOwnerAfterReply();
}

int CTRQBaseModule::SetTxMode(int mode)
{
    TxModeReq = mode;
    TxModeChange = 1;
    for (;;) {
        if (OwnerForm)
            OwnerForm->WaitForEvents(-1);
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
