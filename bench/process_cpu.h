#pragma once

// CPU time the whole process has used so far, in seconds, all threads.
double ProcessCpuSeconds();
