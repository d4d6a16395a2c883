// The receive path against any bytes in any chunking: the data-received
// handler and the sequence tick drive the poll cycles of every mode and
// model, mode changes come in between, and blocking requests wait while a
// timer hands them chunks. The device module talks through its real serial
// port to a pseudo-terminal whose far end is drained in this process; some
// bytes also come the real way, written on the far end and read by the port.
//
// After every step the link must be in a state the poll cycles can be in:
// no step left running, a poll step of the current cycle, a retry count
// within the time-out, and image bytes changed only where the step may
// write them.
#include "fuzz/fuzz_check.h"

#include "device/programm_info.h"
#include "device/protocol.h"
#include "device/rs232.h"
#include "device/trqmodule.h"
#include "poll_rig.h"

#include <QCoreApplication>
#include <QTimer>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <deque>
#include <vector>

namespace {

PollRig* TheRig = nullptr;

using Chunk = std::vector<unsigned char>;

Chunk TakeChunk(FuzzedDataProvider& input)
{
    const size_t length = input.ConsumeIntegralInRange<size_t>(0, 24);
    return input.ConsumeBytes<unsigned char>(length);
}

void Deliver(const Chunk& chunk) { DataReceived(chunk.data(), static_cast<unsigned>(chunk.size())); }

// One tick of the sequence timer; a flagged time-out is answered with Retry.
void Tick()
{
    Module->RxTimedOut = 0;
    Module->TxIdle(TxIdleByTimer);
}

// What SetTxMode asks for; the next TxIdle that finds no reply awaited takes
// the change over.
void RequestMode(int mode)
{
    Module->TxModeReq = mode;
    Module->TxModeChange = 1;
}

int LastPollStep(int mode)
{
    const int slotCount = SlotCountOfModel(ProgrammInfo.DeviceModel);
    if (mode == TxMainCycle)
        return 37;
    if (mode != TxChannelCycle)
        return 0;
    if (slotCount == 2)
        return ProgrammInfo.PulseCtrlAvailable ? 5 : 3;
    return slotCount == 4 ? 9 : 15;
}

// The image addresses a step in this mode may write.
int ImageWriteEnd(int modeBefore, int modeAfter)
{
    return modeBefore == TxMainCycle || modeAfter == TxMainCycle ? 296 : 0;
}

void CheckImage(const unsigned char* before, int writeFirst, int writeEnd, const char* step)
{
    for (int address = 0; address < EepromLayout::Size; ++address)
        FUZZ_CHECK(before[address] == Module->Eeprom[address] || (address >= writeFirst && address < writeEnd),
                   "%s changed image address %d", step, address);
}

void CheckLink(const char* step)
{
    const CTRQBaseModule& m = *Module;
    FUZZ_CHECK(m.TxBusy == 0, "%s left a step running", step);
    FUZZ_CHECK(m.AwaitReply == 0 || m.AwaitReply == 1, "%s: AwaitReply %d", step, m.AwaitReply);
    FUZZ_CHECK(m.RetryCount >= 0 && m.RetryCount <= 30, "%s: RetryCount %d", step, m.RetryCount);
    FUZZ_CHECK(m.RxTimedOut == 0 || m.RxTimedOut == 1, "%s: RxTimedOut %d", step, m.RxTimedOut);
    FUZZ_CHECK(m.TxModeChange == 0 || m.TxModeChange == 1, "%s: TxModeChange %d", step, m.TxModeChange);
    FUZZ_CHECK(m.PollIndex >= 0 && m.PollIndex <= LastPollStep(m.TxModeCur), "%s: PollIndex %d in mode %d, model %d",
               step, m.PollIndex, m.TxModeCur, ProgrammInfo.DeviceModel);
    FUZZ_CHECK(RxCount >= 0, "%s: RxCount %d", step, RxCount);
    for (int channel = 0; channel < MaxChannels; ++channel)
        FUZZ_CHECK(m.ChnMode[channel] >= 0 && m.ChnMode[channel] <= 255 && m.Gain[channel] >= 0
                       && m.Gain[channel] <= 255,
                   "%s: channel %d holds more than a byte", step, channel);
    FUZZ_CHECK(m.CmdCount >= 0 && m.CmdCount <= 65535, "%s: CmdCount %d", step, m.CmdCount);
}

// The rest of SetTxMode: ticks until the change is taken over, which the
// time-out guarantees within 31 of them.
void FinishModeChange()
{
    for (int tick = 0; tick <= 32 && Module->TxModeChange == 1; ++tick)
        Tick();
    FUZZ_CHECK(Module->TxModeChange == 0, "a mode change was not taken over");
}

// A blocking request with its reply handed over by a timer in chunks, the
// sequence tick running in between, as during a real wait. Its caller stops
// polling first; the EEPROM requests also refuse to run while it is on.
void BlockingRequest(FuzzedDataProvider& input)
{
    if (input.ConsumeBool())
        RequestMode(TxStop);
    FinishModeChange();
    int kind = input.ConsumeIntegralInRange(0, 3);
    // Only the EEPROM requests guard themselves against a running poll cycle.
    if (Module->TxModeCur != TxStop && kind >= 2)
        kind = 1;
    const int argument = input.ConsumeIntegralInRange(-2, 520);
    std::deque<Chunk> chunks;
    size_t bytes = 0;
    const int chunkCount = input.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < chunkCount; ++i) {
        chunks.push_back(TakeChunk(input));
        bytes += chunks.back().size();
    }
    // A block read that cannot complete would wait its full time-out; the
    // short one-byte waits cover giving up.
    const bool blockRead = kind == 0 && bytes >= BlockReplyLength;

    QTimer feeder;
    feeder.setInterval(0);
    bool tickNext = false;
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        if (tickNext) {
            Tick();
        } else if (!chunks.empty()) {
            Deliver(chunks.front());
            chunks.pop_front();
        }
        tickNext = !tickNext;
    });

    unsigned char before[EepromLayout::Size];
    std::memcpy(before, Module->Eeprom, sizeof before);
    // The requests run only in mode 0; any other value refuses them.
    const bool stopped = Module->TxModeCur == TxStop;
    feeder.start();
    int result = 0;
    int writeFirst = 0;
    int writeEnd = 0;
    if (blockRead) {
        const int block = argument % 70 - 3;
        result = Module->ReadEEPROMBlock(block);
        if (result == ReqOk || result == ReqBadSum) {
            writeFirst = block * EepromLayout::BlockSize;
            writeEnd = writeFirst + EepromLayout::BlockSize;
        }
        FUZZ_CHECK(stopped || result == ReqPollingActive, "block read with polling on gave %d", result);
        FUZZ_CHECK(!stopped || block < 0 || block > 63 || result != ReqPollingActive,
                   "block read refused while stopped");
        FUZZ_CHECK(!stopped || (block >= 0 && block <= 63) || result == ReqBadBlock, "block %d gave %d", block, result);
    } else if (kind == 1) {
        result = Module->WriteEEPROMByte(argument);
        FUZZ_CHECK(stopped || result == ReqPollingActive, "byte write with polling on gave %d", result);
    } else if (kind == 2) {
        result = Module->SetDiagChannel(argument);
    } else {
        result = Module->ReadModelCode();
    }
    feeder.stop();
    FUZZ_CHECK(result >= ReqOk && result <= ReqBadBlock, "request result %d", result);
    CheckImage(before, writeFirst, writeEnd, "a blocking request");
    CheckLink("a blocking request");
}

void StartRun(FuzzedDataProvider& input)
{
    ProgrammInfo.DeviceModel = input.ConsumeIntegral<unsigned char>();
    ProgrammInfo.PulseCtrlAvailable = input.ConsumeBool();
    ProgrammInfo.DataComplete = input.ConsumeBool();
    ProgrammInfo.DebugLevel = input.ConsumeIntegralInRange(0, 4);
    Module->SetLogMemo(input.ConsumeBool() ? &TheRig->log : nullptr);
    // A fresh connection on the port that stays open.
    Module->Reset();
    Module->PortOpen = 1;
    RequestMode(input.ConsumeIntegralInRange(-1, 3));
    Module->TxIdle(TxIdleByTimer);
    CheckLink("the first step");
}

void EndRun()
{
    // Let the far end drain what was sent and hand over what it still holds
    // back (it answers no sooner than a line allows), and forget what the
    // owner kept, so that nothing of this run reaches the next.
    QCoreApplication::processEvents();
    while (TheRig->peer.Holding())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    TheRig->peer.ClearRequests();
    TheRig->owner.progressTexts.clear();
    TheRig->owner.serialLog.clear();
    TheRig->log.lines.clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char name[] = "fuzz_receive";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    // The rig is the one Module for the whole run.
    TheRig = new PollRig;
    FUZZ_CHECK(TheRig->Opened(), "cannot open the pty");
    // One-byte waits that get no reply give up after a few milliseconds.
    ProgrammInfo.ReplyTimeout = 3;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    StartRun(input);
    while (input.remaining_bytes() > 0) {
        unsigned char before[EepromLayout::Size];
        std::memcpy(before, Module->Eeprom, sizeof before);
        const int modeBefore = Module->TxModeCur;
        const char* step = "a chunk";
        switch (input.ConsumeIntegralInRange(0, 8)) {
        case 0:
        case 1:
        case 2:
        case 3: Deliver(TakeChunk(input)); break;
        case 4:
            step = "a tick";
            Tick();
            break;
        case 5:
            step = "a mode change";
            RequestMode(input.ConsumeIntegralInRange(-1, 3));
            break;
        case 6: BlockingRequest(input); continue;
        case 7:
            step = "a pause";
            QCoreApplication::processEvents();
            break;
        default: {
            // Through the line: the port cuts what arrives into chunks of its
            // own and hands them on from inside its notification.
            step = "bytes on the line";
            const Chunk chunk = TakeChunk(input);
            TheRig->peer.Write(QByteArray(reinterpret_cast<const char*>(chunk.data()), qsizetype(chunk.size())));
            QCoreApplication::processEvents();
            break;
        }
        }
        CheckImage(before, 0, ImageWriteEnd(modeBefore, Module->TxModeCur), step);
        CheckLink(step);
    }
    EndRun();
    return 0;
}
