#pragma once
#include "device/module_owner.h"
#include "platform/comm_port.h"
#include "platform/log_sink.h"

#include <QStringList>
#include <QTimer>
#include <functional>

// Stands in for the main window as the device module's owner: a real serial
// port, a real 50 ms sequence timer, and records of what the module asked of
// its window (repaints, progress texts, map refills, log lines).
class TestOwner : public TModuleOwner {
public:
    TestOwner();

    TCommPort& CommPort() override { return port; }
    void Refresh() override;
    void SetProgressText(const QString& text) override { progressTexts.append(text); progressText = text; }
    bool SequenceTimerEnabled() const override { return timer1.isActive(); }
    void AppendSerialLog(const QString& line) override { serialLog.append(line); }
    void MapUpdate() override { ++mapUpdates; }

    TCommPort port;
    QTimer timer1;
    int refreshes = 0;
    int mapUpdates = 0;
    int timeoutTicks = 0;      // ticks that found the receive time-out flagged
    QString progressText;
    QStringList progressTexts;
    QStringList serialLog;
    std::function<void()> onRefresh;
};

// A log target that keeps its lines.
class MemoryLog : public TLogSink {
public:
    void AppendLine(const QString& line) override { lines.append(line); }
    int LineCount() const override { return static_cast<int>(lines.size()); }
    void Clear() override { lines.clear(); }
    QStringList lines;
};
