#pragma once
#include <QString>
#include <cstdint>

class TSerialLine;

// What the device module needs of the window that owns it (the main
// window): the port it talks through, the clock it times the line by, the
// event loop its waits run, and the display it refreshes. Tests implement it
// without any window, also in virtual time.
class TModuleOwner {
public:
    virtual ~TModuleOwner() = default;
    // The serial-port component the module talks through.
    virtual TSerialLine& CommPort() = 0;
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

    // Nanoseconds of a monotonic clock: the platform's, unless the owner
    // keeps time of its own.
    virtual std::int64_t NowNs() const;
    // Handles the pending events, or sleeps until the next one comes when
    // none is pending, at most maxWaitMs (a negative value: without limit).
    // Timer ticks and received data are handled in here.
    virtual void WaitForEvents(int maxWaitMs);

    // Runs one poll step (CTRQBaseModule::TxIdle) of the module `Module` once
    // the owner's clock has reached `atNs`, unless another step is asked for
    // meanwhile: a request held back for a quiet line then goes out when the
    // line has been quiet long enough, not at the next sequence tick, up to
    // 50 ms later.
    virtual void StepAt(std::int64_t atNs);
    // Forgets a step asked for through the platform's timer and not yet run
    // (the module goes away; its owner may be gone already).
    static void ForgetPlatformStep();

    // Whole milliseconds (truncated) since `startNs` on the owner's clock.
    std::int64_t ElapsedMs(std::int64_t startNs) const { return (NowNs() - startNs) / 1000000; }
    // Keeps handling events until more than `ms` milliseconds have passed.
    void Pause(int ms);
};
