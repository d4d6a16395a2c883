/*
 * Runs one sweep case from start to finish in a world built for it alone. The prelude runs first,
 * then the module is snapshotted, the stray placed and the body run under a time limit of its own,
 * with each refresh reported to the take watch. The oracle judges what is left, and the verdict
 * goes back together with the line trace. A prelude that throws ends the case before the oracle is
 * asked.
 */
#include "case_runner.h"

#include "case_facts.h"
#include "case_oracle.h"
#include "case_world.h"
#include "device/programm_info.h"
#include "device/rs232.h"
#include "device_kinds.h"
#include "phases.h"
#include "sweep_image.h"
#include "take_watch.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Whatever the way to the phase needs, even on the latest device.
constexpr std::int64_t PreludeLimitNs = 300000000000;

const EepromImage& DeviceImage()
{
    static const EepromImage image = SweepImage();
    return image;
}

// The area as the transfer is to leave it on the device: the module's
// edited image with the setup checksum over it, reckoned the simulator's way.
std::optional<EepromImage> IntendedArea(const TPhase& phase, const CTRQBaseModule& module)
{
    if (!phase.checksWrittenArea)
        return std::nullopt;
    EepromImage image{};
    std::copy(std::begin(module.Eeprom), std::end(module.Eeprom), image.begin());
    StoreSetupCrc(image);
    return image;
}

TCaseRun PreludeFailed(TCaseWorld& world, const char* what)
{
    TCaseRun run;
    run.trace = world.owner.TakeTrace();
    run.endNs = world.owner.NowNs();
    run.verdict.silentLoops << QStringLiteral("the way to the phase was not clean: %1").arg(QLatin1String(what));
    return run;
}

} // namespace

std::int64_t PhaseLimitNs(std::int64_t cleanPhaseNs)
{
    // The floor holds for clean runs of up to 5 s: 3 s gives 20 s, 6 s gives 24 s.
    constexpr std::int64_t AtLeastNs = 20000000000;
    constexpr std::int64_t CleanRunsWorth = 4;
    return std::max(AtLeastNs, CleanRunsWorth * cleanPhaseNs);
}

TCaseRun RunCase(const TDeviceKind& kind, const TPhase& phase, std::optional<TStray> stray, std::int64_t phaseLimitNs)
{
    TCaseWorld world(SimOptionsFor(kind, phase.lastByteIndex), DeviceImage());
    world.owner.SetLimit(TVirtualClock::StartNs + PreludeLimitNs);
    try {
        phase.prelude(world);
    } catch (const std::exception& error) {
        return PreludeFailed(world, error.what());
    }

    TCaseRun run;
    run.phaseStartNs = world.phaseStartNs = world.owner.NowNs();
    run.phaseStartOrder = world.owner.Trace().nextOrder;
    // Taken after the prelude and before the body, so that it holds the values the phase started
    // from.
    const TModuleSnapshot before = TModuleSnapshot::Of(world.module);
    const std::optional<EepromImage> intended = IntendedArea(phase, world.module);
    std::optional<std::int64_t> strayAt;
    if (stray) {
        strayAt = world.strayAtNs = stray->atNs;
        world.owner.PlaceStray(stray->value, stray->atNs);
    }
    TTakeWatch takes(world.owner.Trace(), strayAt, before.live);
    world.owner.onRefresh = [&takes](std::int64_t now) {
        takes.OnTake(now, ReplyBuffer, SlotCountOfModel(ProgrammInfo.DeviceModel));
    };
    world.owner.SetLimit(run.phaseStartNs + phaseLimitNs);

    TPhaseOutcome outcome;
    std::optional<std::string> hang;
    try {
        phase.body(world, outcome);
    } catch (const TSilentLoop& loop) {
        hang = loop.what();
    }
    run.endNs = world.owner.NowNs();
    // The callback refers to the local `takes`, which is destroyed before `world`, so it is taken
    // off first.
    world.owner.onRefresh = nullptr;
    run.verdict = JudgeCase({phase, world, outcome, before, takes, strayAt, run.endNs, intended, hang});
    // Comes after the judging, because the oracle is handed the world whose trace is taken here.
    run.trace = world.owner.TakeTrace();
    return run;
}
