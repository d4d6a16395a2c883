#pragma once
#include <QString>

// Prints one timed figure against its line-time floor, for example
// "connect-read: 37 blocks in 0.52 s, floor 0.46 s, ratio 0.89"; the ratio
// is floor / measured, so 1.00 means the line never idled.
void ReportAgainstFloor(const char* name, const QString& what, double seconds, double floorSeconds);
