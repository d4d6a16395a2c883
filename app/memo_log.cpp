/*
 * Passes log calls to a memo it does not own; an empty memo counts as one line.
 */
#include "app/memo_log.h"

#include <QPlainTextEdit>

void TMemoLog::AppendLine(const QString& line)
{
    memo_->appendPlainText(line);
}

int TMemoLog::LineCount() const
{
    return memo_->document()->blockCount();
}

void TMemoLog::Clear()
{
    memo_->clear();
}
