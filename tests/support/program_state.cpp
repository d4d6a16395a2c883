/*
 * Replaces the global record with a freshly value-initialised one in one assignment.
 */
#include "program_state.h"

#include "device/programm_info.h"

void ResetProgramState() { ProgrammInfo = tProgrammInfo{}; }
