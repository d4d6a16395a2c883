#pragma once
#include "case_facts.h"
#include "case_verdict.h"

// Judges one case: every value the phase leaves must be the device's, or,
// when the phase ended with its message or the time-out question, the one it
// had before; the takes, the device's own account of the line and the time
// the program took must hold too.
TCaseVerdict JudgeCase(const TCaseFacts& facts);
