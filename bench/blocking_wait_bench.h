#pragma once

struct BenchOptions;

// A blocking request that gets no answer waits its whole time-out (1000 ms):
// prints the CPU time the program used meanwhile, in percent of one core.
// False when the simulator cannot be started.
bool RunBlockingWaitBench(const BenchOptions& options);
