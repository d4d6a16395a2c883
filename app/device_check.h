#pragma once
#include <QString>

class CTRQBaseModule;

// The device check on a freshly opened port, without its window: the
// requests, the version rules and the verdict. What the user is to see comes
// out through the report.

// The bar's maximum for the check: one more than it ever sends.
constexpr int DeviceCheckBarMaximum = 10;

// What the device check tells its window while it runs.
class TDeviceCheckReport {
public:
    virtual ~TDeviceCheckReport() = default;
    // After every request, answered or not: how many were sent so far (the bar's position).
    virtual void RequestsSent(int count) = 0;
    // One finding, shown modally: the message's base id and a text to put behind it (the model code for an unsupported model).
    virtual void Message(int messageId, const QString& suffix) = 0;
};

// Identifies the device, applies the version rules (sets ProgrammInfo.PulseCtrlAvailable), judges setup state and error flags, and enters PC mode. 0: accepted and in PC mode; 1: refused (its message was given).
int RunDeviceCheck(CTRQBaseModule& module, TDeviceCheckReport& report);
