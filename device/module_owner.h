#pragma once
#include <QString>

class TCommPort;

// What the device module needs of the window that owns it (the main
// window). Tests implement it without any window.
class TModuleOwner {
public:
    virtual ~TModuleOwner() = default;
    // The serial-port component the module talks through.
    virtual TCommPort& CommPort() = 0;
    // Repaints the owner at once: the display update has run when this returns.
    virtual void Refresh() = 0;
    // Text of the last status-bar panel (progress of the first read).
    virtual void SetProgressText(const QString& text) = 0;
    // Whether the 50 ms sequence timer runs.
    virtual bool SequenceTimerEnabled() const = 0;
    // Appends a line of the serial layer's log (gated by DebugLevel) to the
    // owner's log memo, whether or not the memo is shown.
    virtual void AppendSerialLog(const QString& line) = 0;
    // Refills the EEPROM map window from the image, shown or not.
    virtual void MapUpdate() = 0;
};
