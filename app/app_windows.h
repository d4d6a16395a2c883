#pragma once

// Creates the program's nine windows in their fixed order, each stored in its
// global pointer (MainForm first: it is the application's main window), and
// runs the main window's creation handler. Only the main window is shown,
// by the caller.
void CreateApplicationWindows();

// Destroys them again, in reverse order (used by tests that start the
// program more than once in one process).
void DestroyApplicationWindows();
