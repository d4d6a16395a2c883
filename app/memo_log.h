#pragma once
#include "platform/log_sink.h"

class QPlainTextEdit;

// The main window's log memo as a log target of the device module.
class TMemoLog : public TLogSink {
public:
    explicit TMemoLog(QPlainTextEdit* memo) : memo_(memo) {}
    void AppendLine(const QString& line) override;
    int LineCount() const override;
    void Clear() override;

private:
    QPlainTextEdit* memo_;
};
