#pragma once
#include "line_trace.h"
#include "platform/serial_line.h"
#include "virtual_clock.h"

class TSimulatedDevice;

// The program's serial port in virtual time: it always opens, and what the
// program writes goes onto the simulated line at the moment of the write.
class TVirtualPort : public TSerialLine {
public:
    TVirtualPort(TSimulatedDevice& line, const TVirtualClock& clock, TLineTrace& trace)
        : line_(line), clock_(clock), trace_(trace)
    {
    }

    void SetCustomPortName(const QString&) override {}
    void Open() override { open_ = true; }
    bool Connected() const override { return open_; }
    void Write(const unsigned char* bytes, int count) override;
    void Close() override { open_ = false; }

private:
    TSimulatedDevice& line_;
    const TVirtualClock& clock_;
    TLineTrace& trace_;
    bool open_ = false;
};
