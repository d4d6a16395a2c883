#include "platform/widgets/application.h"

#include "platform/widgets/app_message_box.h"
#include "platform/widgets/message_dialog.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowException(QString());
    }
    return false;
}

void TApplication::ShowException(const QString& message)
{
    ApplicationMessageBox(message, ApplicationTitle(), MB_OK);
}
