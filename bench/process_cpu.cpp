/*
 * Reads the process's CPU clock; callers subtract two readings to get the cost of a stretch.
 */
#include "process_cpu.h"

#include <ctime>

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
