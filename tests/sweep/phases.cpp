/*
 * Defines the sweep's phases, each pairing a prelude that brings a fresh world to its starting
 * point with a body that does what is being tested. The preludes build on one another: a clean
 * check, then polling with the connect read done, then an editor read with edited setups. The
 * bodies report through the outcome or mark when polling began, and those that poll run on until a
 * stray has settled.
 */
#include "phases.h"

#include "case_world.h"
#include "named_table.h"
#include "program_steps.h"
#include "recorded_check_report.h"
#include "sim_poll_rig.h"
#include "virtual_clock.h"

#include <algorithm>
#include <stdexcept>

namespace {

// After the stray the poll cycle runs on at least this long, so that what it
// left is judged once it has had its second to get back in step.
constexpr std::int64_t SettleNs = TVirtualClock::Ms(1500);
constexpr std::int64_t CycleWatchNs = TVirtualClock::Ms(2000);
constexpr std::int64_t PollingAfterTransferNs = TVirtualClock::Ms(500);

constexpr int SetupAreaTo = 504;
// A phase with one-byte replies only: a pause before byte 1 holds none of them.
constexpr std::size_t OnlyOneByteReplies = 1;

void Require(bool clean, const char* what)
{
    // Thrown inside a prelude, this reaches RunCase, which ends the case there with the text in
    // its verdict.
    if (!clean)
        throw std::logic_error(std::string("the way to the phase was not clean: ") + what);
}

// Polls for `ns` from now, and on until the stray has settled.
void PollAndSettle(TCaseWorld& world, std::int64_t ns)
{
    std::int64_t end = world.owner.NowNs() + ns;
    // With 2000 ms to watch, a stray 1800 ms into it moves the end to 3300 ms, while one at 300 ms
    // leaves it at 2000 ms.
    if (world.strayAtNs)
        end = std::max(end, *world.strayAtNs + SettleNs);
    world.owner.RunUntil(end);
}

void NothingBefore(TCaseWorld&) {}

void CleanCheck(TCaseWorld& world)
{
    TRecordedCheckReport report;
    Require(ConnectAndCheck(world, report) == 0 && report.messages.empty(), "device check");
}

void Connected(TCaseWorld& world)
{
    CleanCheck(world);
    StartPolling(world);
    WaitForConnectRead(world);
}

void ReadyToWrite(TCaseWorld& world)
{
    Connected(world);
    Require(ReadForEditor(world) == TTransferResult::Done, "editor read");
    // The setups are edited only after a complete read, so the edit starts from what the device
    // holds.
    EditSetups(world);
}

void Check(TCaseWorld& world, TPhaseOutcome& outcome)
{
    TRecordedCheckReport report;
    // Set before the check runs, so a check broken off by a silent loop still counts as run, and
    // as not accepted.
    outcome.checkRan = true;
    outcome.checkAccepted = ConnectAndCheck(world, report) == 0;
    outcome.checkMessages = report.messages;
}

void ConnectRead(TCaseWorld& world, TPhaseOutcome&)
{
    world.pollingFromNs = world.owner.NowNs();
    StartPolling(world);
    WaitForConnectRead(world);
    // Adds no time of its own: only a stray makes the polling go on from here.
    PollAndSettle(world, 0);
}

void MainCycle(TCaseWorld& world, TPhaseOutcome&)
{
    world.pollingFromNs = world.owner.NowNs();
    PollAndSettle(world, CycleWatchNs);
}

void ChannelCycle(TCaseWorld& world, TPhaseOutcome&)
{
    world.pollingFromNs = world.owner.NowNs();
    world.module.SetTxMode(TxChannelCycle);
    PollAndSettle(world, CycleWatchNs);
}

void EditorRead(TCaseWorld& world, TPhaseOutcome& outcome)
{
    outcome.transfer = ReadForEditor(world);
}

void Transfer(TCaseWorld& world, TPhaseOutcome& outcome)
{
    outcome.transfer = WriteEditedSetups(world);
    // Marked after the write, so that the transfer's own traffic lies before the polling.
    world.pollingFromNs = world.owner.NowNs();
    PollAndSettle(world, PollingAfterTransferNs);
}

std::vector<TPhase> AllPhases()
{
    return {
        {"check", NothingBefore, Check, 0, 0, OnlyOneByteReplies, false, true, false},
        {"connect-read", CleanCheck, ConnectRead, 0, ConnectReadBytes, 9, true, false, false},
        {"main-cycle", Connected, MainCycle, 0, ConnectReadBytes, 5, true, false, false},
        {"channel-cycle", Connected, ChannelCycle, 0, ConnectReadBytes, 4, true, false, false},
        {"editor-read", Connected, EditorRead, 0, SetupAreaTo, 9, false, false, false},
        {"transfer", ReadyToWrite, Transfer, 0, SetupAreaTo, 5, true, false, true},
    };
}

} // namespace

const std::vector<TPhase>& Phases()
{
    static const std::vector<TPhase> phases = AllPhases();
    return phases;
}

const TPhase* FindPhase(const char* name)
{
    return FindByName(Phases(), name);
}
