#include "platform/widgets/application.h"

#include "platform/event_errors.h"
#include "platform/widgets/app_message_box.h"
#include "platform/widgets/message_dialog.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The platform's own catch points (the serial port's data-received
    // event) end in the same box as the exceptions caught here.
    SetEventErrorReporter(&TApplication::ShowException);
}

TApplication::~TApplication()
{
    SetEventErrorReporter(nullptr);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

void TApplication::ShowException(const QString& message)
{
    ApplicationMessageBox(message, ApplicationTitle(), MB_OK);
}
