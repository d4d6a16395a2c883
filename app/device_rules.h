#pragma once

// Facts about the device that more than one of the main window's handlers
// acts on.

// The low four bits of the setup state byte hold the state itself.
constexpr int SetupStateMask = 0x0F;
// The setup state that says the user setup area is not valid.
constexpr int UserSetupInvalid = 8;
// How long the device needs after a reset before it takes commands again.
constexpr int ResetPauseMs = 500;
