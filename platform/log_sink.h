#pragma once
#include <QString>

// A target for log lines: the main window's log memo, or anything a test
// wants to read the lines from.
class TLogSink {
public:
    virtual ~TLogSink() = default;
    virtual void AppendLine(const QString& line) = 0;
    virtual int LineCount() const = 0;
    virtual void Clear() = 0;
};
