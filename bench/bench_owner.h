#pragma once
#include "device/module_owner.h"
#include "platform/comm_port.h"

#include <QTimer>

// The device module's owner for the benchmark: the real serial port, the
// 50 ms sequence timer that steps the poll cycle, and a count of repaints,
// one per complete reply, and of the received chunks (each chunk runs two
// poll steps). A receive time-out is counted and retried at once so that it
// does not end a measurement.
class BenchOwner : public TModuleOwner {
public:
    BenchOwner();

    TCommPort& CommPort() override { return port; }
    void Refresh() override { ++replies; }
    void SetProgressText(const QString&) override {}
    bool SequenceTimerEnabled() const override { return timer1.isActive(); }
    void AppendSerialLog(const QString&) override {}
    void MapUpdate() override {}

    TCommPort port;
    QTimer timer1;
    long replies = 0;
    long chunks = 0;
    int timeOuts = 0;
    // The program's own turnaround: from the arrival of a chunk that let the
    // next request go out to the return of that request's write.
    long turnarounds = 0;
    double turnaroundSeconds = 0;
    double longestTurnaround = 0;
};
