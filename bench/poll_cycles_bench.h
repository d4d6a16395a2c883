#pragma once

struct BenchOptions;

// Polls a simulated NVX-8000 over its paced line in the main cycle and in the
// channel cycle, through the device module alone (no windows), and prints
// each reply rate beside the rate the line allows. False when the simulator
// or its port cannot be started.
bool RunPollCyclesBench(const BenchOptions& options);
