#pragma once
#include <functional>

// Waiting in a real event loop, as the program itself runs: timer ticks and
// received data are handled the moment they come. (QTest::qWait sleeps 10 ms
// between its rounds of events, so bytes that come one at a time would pile
// up meanwhile and reach the program as one chunk.)

// Runs the event loop for this long.
void RunEventsFor(int ms);

// Runs the event loop until the condition holds, looking every 5 ms; false
// after the time-out.
bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs);
