#pragma once
#include <QString>
#include <exception>

// Where an exception that an event handler raises ends up. Qt's own code is
// not exception-safe: an exception that unwinds through a signal emission of
// the serial port, for example, leaves it in a state where it stops
// delivering data. So every place where Qt calls into the program through a
// piece of this platform catches there and hands the exception to the
// application's one error path (the standard error box); the handler ends at
// the throw and the message loop goes on.

// Shows one exception's message; the application object sets it once. While
// none is set, the message goes to Qt's critical log.
using TEventErrorReporter = void (*)(const QString& message);
void SetEventErrorReporter(TEventErrorReporter reporter);

// The message an exception is shown with: what() of a standard exception,
// an empty text for anything else.
QString ExceptionMessage(const std::exception_ptr& error);

// Reports the exception in flight; call it only inside a catch block. Never
// throws, also when the report itself fails.
void ReportCurrentException() noexcept;

// Runs an event handler; an exception it raises is reported and ends there.
template <typename Handler>
void GuardEventHandler(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        ReportCurrentException();
    }
}
