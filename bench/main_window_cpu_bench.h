#pragma once

// With the program connected and polling in the main cycle (NVX-8000), counts
// the requests per second beside the line's limit and the CPU time the
// program uses per wall-clock second, in percent of one core; then the same
// with the online overview open (channel cycle, the overview refreshed after
// every reply). `line` is added to the labels when not empty.
void RunMainWindowCpuBench(double seconds, const char* line = "");
