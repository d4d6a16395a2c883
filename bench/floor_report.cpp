/*
 * Prints a measured time beside its floor; a time of zero gives ratio 0.00 instead of a division
 * by zero.
 */
#include "floor_report.h"

#include <cstdio>

void ReportAgainstFloor(const char* name, const QString& what, double seconds, double floorSeconds)
{
    std::printf("%s: %s in %.3f s, floor %.3f s, ratio %.2f\n", name, qPrintable(what), seconds, floorSeconds,
                seconds > 0 ? floorSeconds / seconds : 0.0);
    std::fflush(stdout);
}
