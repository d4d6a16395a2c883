#pragma once
#include <QStringList>

struct BenchOptions;

// Polls a simulated NVX-8000 over its paced line in the main cycle and in the
// channel cycle, through the device module alone (no windows), and prints
// each reply rate beside the rate the line allows. False when the simulator
// or its port cannot be started.
// `line` names the line in each label ("" for the simulator's default, or
// e.g. "byte chunks") and `lineArguments` makes it so.
bool RunPollCyclesBench(const BenchOptions& options, const char* line = "", const QStringList& lineArguments = {});
