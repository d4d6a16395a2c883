#pragma once
#include <QString>

struct TCaseRun;

// A case's line as text, one line a moment in time order: what the program
// sent and got, what the device heard and answered, the device's events and
// the time-out questions; from the phase's beginning, or `full` from the
// case's. For reading a failure through.
QString TraceText(const TCaseRun& run, bool full);
