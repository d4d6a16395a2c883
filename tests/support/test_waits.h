#pragma once

// How long the tests give the program for what it does on its own clock.
// Each wait comes from the rule it waits for, with a margin for a machine
// that runs several builds at once; a wait for something that must NOT
// happen can only be a window, so it is as short as the rule allows.
namespace TestWaits {

// The owner's sequence timer, which drives every poll step.
constexpr int SequenceTickMs = 50;
// A reply still outstanding after this many steps counts as timed out.
constexpr int MaxRetries = 30;
constexpr int ReceiveTimeoutMs = MaxRetries * SequenceTickMs;

// Two steps: a poll cycle wrongly left running would have sent by then.
constexpr int TwoStepsMs = 2 * SequenceTickMs;
// Six steps: nothing more may go out after the program has let the device
// go (a blocking request would be written at once, a poll step within one).
constexpr int NothingMoreSentMs = 6 * SequenceTickMs;
// Past the receive time-out, with a second of margin.
constexpr int BeyondReceiveTimeoutMs = ReceiveTimeoutMs + 1000;

} // namespace TestWaits
