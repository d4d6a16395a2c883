#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "sim/device_line.h"
#include "sim/nvx_device.h"
#include "sim/sim_options.h"

// nvx-sim's command line, parsed as the program parses it.
ParsedOptions ParseSimArguments(const QStringList& args);

// The simulated device behind its line in virtual time, run the way the
// server runs it: at every moment something happens on the line the device
// takes what has come through, and every byte due goes out at once, one
// write's worth at a time, to a program that always reads. What came out
// and what happened is kept as text, times in milliseconds of virtual time:
// a write as its bytes ("r" a reply byte, else the value in hex) and when,
// "r r 55@4.167"; an event as "talk-over@50.000".
class VirtualLine {
public:
    explicit VirtualLine(const SimOptions& options);

    // The program writes `bytes` at `atMs`; the line runs until then first.
    void Write(const QByteArray& bytes, double atMs);
    void RunUntil(double atMs);
    // Runs until nothing more happens on the line.
    void Finish();

    DeviceLine& Line() { return line_; }
    const QStringList& Writes() const { return writes_; }
    const QStringList& Events() const { return events_; }
    const std::vector<DeviceExchange>& Exchanges() const { return exchanges_; }
    int EepromWrites() const { return eepromWrites_; }

private:
    void Step(double now);
    void WriteDue(double now);
    void Collect();

    SimOptions options_;
    NvxDevice device_;
    DeviceLine line_;
    double now_ = 0;
    QStringList writes_;
    QStringList events_;
    std::vector<DeviceExchange> exchanges_;
    int eepromWrites_ = 0;
};

// A moment as VirtualLine writes it: milliseconds, three decimals.
QString Ms(double seconds);
