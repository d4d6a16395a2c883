#pragma once
#include <functional>

// Runs the event loop for this long: timer ticks and received data go on.
void RunEventsFor(int ms);

// Runs the event loop until the condition holds; false after the time-out.
bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs);
