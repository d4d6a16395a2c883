/*
 * Judges a finished case by comparing what the module holds with what the simulated device holds,
 * and files the discrepancies as wrong values, late returns or silent loops. JudgeCase looks at
 * progress first, and a hang cuts the judging short. Otherwise identity, image and talk-over are
 * checked in every case, while the phase's flags switch the live, PC mode and written-area checks
 * on. Identity and image values left from before the phase are excused once a message, an
 * unanswered transfer or a time-out question could have stopped the reading early.
 */
#include "case_oracle.h"

#include "case_world.h"
#include "phases.h"
#include "shell/message_texts.h"
#include "take_watch.h"
#include "trace_text.h"
#include "virtual_clock.h"

#include <algorithm>

namespace {

// With no good reply the program must say so (the time-out question or a
// message) within this long.
constexpr std::int64_t TellWithinNs = TVirtualClock::Ms(2000);
// Image differences listed in one entry, at most.
constexpr int ShownBytes = 8;

// The line trace stamps its events in seconds as doubles while phase and stray times are
// nanoseconds, so bounds go through here before they meet event.at.
double Seconds(std::int64_t ns)
{
    return TVirtualClock::Seconds(ns);
}

bool QuestionCame(const TCaseFacts& facts)
{
    // The trace covers the whole case; a question from before the phase started must not excuse a
    // stale value.
    const std::vector<std::int64_t>& questions = facts.world.owner.Trace().questions;
    return std::any_of(questions.begin(), questions.end(), [&](std::int64_t at) { return at >= facts.world.phaseStartNs; });
}

// A check that gave a message stopped there: what it had not read yet keeps
// its value. A message other than "no answer" is judged on its own.
bool EndedWithMessage(const TCaseFacts& facts)
{
    // In a phase without a transfer the optional is empty and compares unequal to NoAnswer, so
    // only the check's messages count.
    return !facts.outcome.checkMessages.empty() || facts.outcome.transfer == TTransferResult::NoAnswer;
}

// Whether a value may still be the one from before the phase.
bool MayKeepBefore(const TCaseFacts& facts)
{
    return EndedWithMessage(facts) || QuestionCame(facts);
}

// Setup state and error flags come from the running device, the rest from its configuration. A
// name not listed falls through to currentSetup, so a further identity field needs a line of its
// own.
int ExpectedIdentity(const TCaseFacts& facts, const char* name)
{
    const NvxConfig& config = facts.world.device.Config();
    const TSimulatedDevice& device = facts.world.device;
    const std::string field(name);
    if (field == "ProductFamily") return config.productFamily;
    if (field == "ModelCode") return config.model;
    if (field == "ChannelCnt") return config.channelCount;
    if (field == "SwMajor") return config.swMajor;
    if (field == "SwMinor") return config.swMinor;
    if (field == "SetupState") return device.SetupState();
    if (field == "ErrorFlags") return device.ErrorFlags();
    return config.currentSetup;
}

void CheckIdentity(const TCaseFacts& facts, TCaseVerdict& verdict)
{
    const bool mayKeep = MayKeepBefore(facts);
    for (std::size_t i = 0; i < IdentityFields().size(); ++i) {
        const TIdentityField& field = IdentityFields()[i];
        const int got = facts.world.module.*field.field;
        const int expected = ExpectedIdentity(facts, field.name);
        // before.identity is read by the same index as IdentityFields(), so both must keep the
        // same order.
        if (got == expected || (mayKeep && got == facts.before.identity[i]))
            continue;
        verdict.wrongValues << QStringLiteral("%1 %2, the device's is %3").arg(QLatin1String(field.name)).arg(got).arg(expected);
    }
}

bool InWrittenArea(int address)
{
    // Both ends belong to the area, unlike the image range of a phase, which excludes its end.
    return address >= EepromLayout::UserSetups && address <= EepromLayout::SetupCrcLow;
}

// Inside the written area the intended bytes win over the device's, so the module is measured
// against the edit even if the device holds something else; the device's side is compared in
// WrittenAreaDifferences.
std::uint8_t ExpectedImageByte(const TCaseFacts& facts, int address)
{
    if (facts.intended && InWrittenArea(address))
        return (*facts.intended)[address];
    return facts.world.device.Eeprom()[address];
}

void CheckImage(const TCaseFacts& facts, TCaseVerdict& verdict)
{
    const bool mayKeep = MayKeepBefore(facts);
    QStringList differences;
    for (int address = facts.phase.imageFrom; address < facts.phase.imageTo; ++address) {
        const unsigned char got = facts.world.module.Eeprom[address];
        const std::uint8_t expected = ExpectedImageByte(facts, address);
        if (got == expected || (mayKeep && got == facts.before.image[address]))
            continue;
        differences << QStringLiteral("%1: %2 not %3").arg(address).arg(got, 2, 16, QLatin1Char('0')).arg(expected, 2, 16, QLatin1Char('0'));
    }
    // Ten differences give one entry with the first eight and a trailing ", ..."; exactly eight
    // are listed without it.
    if (!differences.isEmpty())
        verdict.wrongValues << QStringLiteral("image %1%2").arg(differences.mid(0, ShownBytes).join(QStringLiteral(", ")),
                                                              differences.size() > ShownBytes ? QStringLiteral(", ...") : QString());
}

// No value from before the phase is excused here. Wrong takes during the run are added even when
// the final fields match, since a later good take can hide an earlier bad one.
void CheckLive(const TCaseFacts& facts, TCaseVerdict& verdict)
{
    const QStringList differences = LiveDifferences(TLiveFields::Of(facts.world.module), facts.takes.Expected());
    if (!differences.isEmpty())
        verdict.wrongValues << QStringLiteral("at the end %1").arg(differences.join(QStringLiteral(", ")));
    verdict.wrongValues << facts.takes.WrongTakes();
}

// A refusal with only the no-answer message passes. Any other message is an entry of its own, and
// so are an acceptance outside PC mode and a refusal that gave no message.
void CheckCheckOutcome(const TCaseFacts& facts, TCaseVerdict& verdict)
{
    for (int message : facts.outcome.checkMessages)
        if (message != MessageId::NoAnswer)
            verdict.wrongValues << QStringLiteral("the check gave message %1").arg(message);
    if (facts.outcome.checkAccepted && !facts.world.device.InPcMode())
        verdict.wrongValues << QStringLiteral("the check was accepted, the device is not in PC mode");
    if (!facts.outcome.checkAccepted && facts.outcome.checkMessages.empty())
        verdict.wrongValues << QStringLiteral("the check refused the device without a message");
}

bool DeviceWasReset(const TCaseFacts& facts)
{
    const double from = Seconds(facts.world.phaseStartNs);
    const std::vector<TLineTrace::TEvent>& events = facts.world.owner.Trace().events;
    return std::any_of(events.begin(), events.end(), [&](const TLineTrace::TEvent& event) {
        return event.kind == TLineTrace::TEvent::Kind::Reset && event.at >= from;
    });
}

// Needs facts.intended to hold a value, as it is dereferenced for every address.
QString WrittenAreaDifferences(const TCaseFacts& facts)
{
    QStringList differences;
    for (int address = EepromLayout::UserSetups; address <= EepromLayout::SetupCrcLow; ++address) {
        const std::uint8_t held = facts.world.device.Eeprom()[address];
        if (held != (*facts.intended)[address])
            differences << QStringLiteral("%1: %2 not %3").arg(address).arg(held, 2, 16, QLatin1Char('0')).arg((*facts.intended)[address], 2, 16, QLatin1Char('0'));
    }
    return differences.mid(0, ShownBytes).join(QStringLiteral(", "));
}

void CheckWrittenArea(const TCaseFacts& facts, TCaseVerdict& verdict)
{
    const bool reset = DeviceWasReset(facts);
    // A phase that should have transferred but recorded no result is judged like a lost
    // connection.
    switch (facts.outcome.transfer.value_or(TTransferResult::ConnectionLost)) {
    case TTransferResult::Done:
        if (const QString differences = WrittenAreaDifferences(facts); !differences.isEmpty())
            verdict.wrongValues << QStringLiteral("transfer done, the device holds %1").arg(differences);
        if (!reset)
            verdict.wrongValues << QStringLiteral("transfer done, the device was not reset");
        break;
    // After a failed transfer the device may hold part of the edit, so its bytes are not compared;
    // only a reset counts against the program.
    case TTransferResult::NoAnswer:
        if (reset)
            verdict.wrongValues << QStringLiteral("transfer failed, the device was reset all the same");
        break;
    case TTransferResult::ConnectionLost:
        verdict.wrongValues << QStringLiteral("transfer gave the connection up");
        break;
    }
}

void CheckTalkOver(const TCaseFacts& facts, TCaseVerdict& verdict)
{
    // Events up to MendingNs after a stray are excused. Without a stray the bound is 0, so events
    // from before the phase count too.
    const double from = facts.strayAtNs ? Seconds(*facts.strayAtNs + TTakeWatch::MendingNs) : 0;
    for (const TLineTrace::TEvent& event : facts.world.owner.Trace().events) {
        if (event.at <= from)
            continue;
        if (event.kind == TLineTrace::TEvent::Kind::TalkOver)
            verdict.lateReturns << QStringLiteral("a request at %1 while the device answered").arg(MsText(TVirtualClock::NsNotBefore(event.at)));
        if (event.kind == TLineTrace::TEvent::Kind::Ignored)
            verdict.lateReturns << QStringLiteral("a request at %1 lost while the device answered").arg(MsText(TVirtualClock::NsNotBefore(event.at)));
    }
}

// The moments the poll cycle showed it was alive: good takes and questions.
std::vector<std::int64_t> SignsOfLife(const TCaseFacts& facts, std::int64_t from)
{
    // The start and the end of polling bracket the list, so silence before the first sign and
    // after the last one is measured as well.
    std::vector<std::int64_t> signs{from};
    for (std::int64_t at : facts.takes.GoodTakes())
        if (at >= from)
            signs.push_back(at);
    for (std::int64_t at : facts.world.owner.Trace().questions)
        if (at >= from)
            signs.push_back(at);
    signs.push_back(facts.endNs);
    // Takes and questions were appended one group after the other; the gaps only make sense in
    // time order.
    std::sort(signs.begin(), signs.end());
    return signs;
}

void CheckProgress(const TCaseFacts& facts, TCaseVerdict& verdict)
{
    if (facts.hang)
        verdict.silentLoops << QString::fromStdString(*facts.hang);
    // A hang is reported whatever the phase, but gaps are measured only if polling really began.
    if (!facts.phase.endsInPolling || !facts.world.pollingFromNs)
        return;
    const std::vector<std::int64_t> signs = SignsOfLife(facts, *facts.world.pollingFromNs);
    // Signs at 0, 500 and 2600 ms leave gaps of 500 and 2100 ms, and the second is reported; a gap
    // of exactly 2000 ms passes.
    for (std::size_t i = 1; i < signs.size(); ++i)
        if (signs[i] - signs[i - 1] > TellWithinNs)
            verdict.silentLoops << QStringLiteral("no good reply and no question from %1 to %2").arg(MsText(signs[i - 1]), MsText(signs[i]));
}

} // namespace

TCaseVerdict JudgeCase(const TCaseFacts& facts)
{
    TCaseVerdict verdict;
    CheckProgress(facts, verdict);
    // After a hang the end state is not compared. CheckLive is skipped with it, so the wrong takes
    // it would have added are collected here.
    if (facts.hang) {
        verdict.wrongValues << facts.takes.WrongTakes();
        CheckTalkOver(facts, verdict);
        return verdict;
    }
    CheckIdentity(facts, verdict);
    CheckImage(facts, verdict);
    if (facts.phase.endsInPolling)
        CheckLive(facts, verdict);
    if (facts.phase.checksPcMode)
        CheckCheckOutcome(facts, verdict);
    if (facts.phase.checksWrittenArea)
        CheckWrittenArea(facts, verdict);
    CheckTalkOver(facts, verdict);
    return verdict;
}
