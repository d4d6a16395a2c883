#pragma once

class BenchProgram;

// Times the first read of the configuration memory after a connect (blocks
// 0 to 36), from the moment the main cycle sends its first block request
// until the read is complete, and prints the best of the runs against the
// line-time floor. Each run connects anew; the program stays connected
// afterwards. False when a connect or a read does not complete.
bool RunConnectReadBench(BenchProgram& program, int runs);
