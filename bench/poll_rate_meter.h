#pragma once

class BenchOwner;
class CTRQBaseModule;

struct PollRate {
    long replies = 0;
    long chunks = 0;
    double seconds = 0.0;
    int timeOuts = 0;
    long turnarounds = 0;
    double turnaroundSeconds = 0;
    double longestTurnaround = 0;
    double MeanTurnaroundUs() const { return turnarounds > 0 ? 1e6 * turnaroundSeconds / turnarounds : 0.0; }
    double PerSecond() const { return seconds > 0 ? replies / seconds : 0.0; }
    double ChunksPerReply() const { return replies > 0 ? double(chunks) / double(replies) : 0.0; }
};

// Runs the poll cycle in one mode and counts the complete replies over a
// stretch of time, after a short settling period after the switch.
PollRate MeasurePollRate(CTRQBaseModule& module, BenchOwner& owner, int mode, double seconds);
