#pragma once

// Puts the program-wide record back as it is when the program is loaded, so
// that a test starts from what the previous one left nowhere.
void ResetProgramState();
