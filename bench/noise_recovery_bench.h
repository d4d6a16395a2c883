#pragma once

struct BenchOptions;

// How soon the poll cycles are back in step after line noise: the simulator
// (NVX-8000, paced, a byte per chunk, where nothing but a reply's length
// marks its end) puts stray bytes on the line for two seconds and reports
// every request that reached it while it was still sending a reply. The
// figure is the time from the end of the noise to the last such request, in
// the main and the channel cycle, the worst of the runs, beside the one
// second the link may take. False when the simulator cannot be started.
bool RunNoiseRecoveryBench(const BenchOptions& options);

// The same after one stray byte from a device whose replies start 100 ms
// late: the stray comes just after a request went out, which is dropped
// while its reply is still to come. The figure runs from the stray.
bool RunStrayRecoveryBench(const BenchOptions& options);
