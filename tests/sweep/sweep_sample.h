#pragma once
#include "combo_plan.h"

#include <vector>

// The nastiest cases of a phase on a kind of device: its clean run and
// every place and value beside a few of its requests: the first two (a late
// device's first contact, before the link has learned how late it is), the
// first read of a block that passes its sum when shifted by a stray byte,
// the one in the middle, the first after a reset (whose reply a restarting
// device may send late), and the last (whose reply only the quiet after it
// can vouch for).
std::vector<TSweepCase> SampleCases(const TComboPlan& plan);
