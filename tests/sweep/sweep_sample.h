#pragma once
#include "combo_plan.h"

#include <vector>

// A few of the nastiest cases of a phase on a kind of device: its clean run;
// the value that lets a block shifted by a stray byte pass its sum, where
// the phase reads such a block; and, beside the request in the middle of the
// phase, a stray inside the reply before its last piece, one just past the
// next request's line time with the byte that request awaits, one before a
// late reply, and one within the next request's line time.
std::vector<TSweepCase> SampleCases(const TComboPlan& plan);
