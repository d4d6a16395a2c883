/*
 * Turns the exception in flight into text and hands it to one process-wide reporter, or to Qt's
 * critical log while none is set.
 */
#include "platform/event_errors.h"

#include <QtGlobal>
#include <exception>

namespace {
TEventErrorReporter Reporter = nullptr;
} // namespace

void SetEventErrorReporter(TEventErrorReporter reporter) { Reporter = reporter; }

QString ExceptionMessage(const std::exception_ptr& error)
{
    try {
        // Rethrowing is how the type behind the pointer is found.
        std::rethrow_exception(error);
    } catch (const std::exception& standard) {
        return QString::fromLocal8Bit(standard.what());
    } catch (...) {
        return QString();
    }
}

void ReportCurrentException() noexcept
{
    // Covers the reporter too: an exception leaving a noexcept function would end the program.
    try {
        const QString message = ExceptionMessage(std::current_exception());
        if (Reporter)
            Reporter(message);
        else
            qCritical("Exception in an event handler: %s", qUtf8Printable(message));
    } catch (...) {
        // The error box itself failed; the loop must go on all the same.
        qCritical("Exception in an event handler could not be shown");
    }
}
