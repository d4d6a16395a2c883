#pragma once

class BenchProgram;

// The editor button's whole transfer through the main window, as a user runs
// it: the read of the setup area up to the editor on screen, and from the
// editor's confirmed OK the write of the area, the reset, the pause and the
// setup-state read until polling runs again. Prints the best of the runs of
// each phase and of both together against their line-time floors. Needs the
// program connected with its first read complete.
void RunEditorTransferBench(BenchProgram& program, int runs);
