#include "platform/widgets/application.h"

#include "platform/event_errors.h"
#include "platform/widgets/app_message_box.h"
#include "platform/widgets/message_dialog.h"

#include <QFont>

namespace {
constexpr int DefaultFontPointSize = 8;
// A sans serif as narrow as the old platform's; the platform's own one
// stands in where it is not installed.
const QString DefaultFontFamily = QStringLiteral("Liberation Sans");
} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The platform's own catch points (the serial port's data-received
    // event) end in the same box as the exceptions caught here.
    SetEventErrorReporter(&TApplication::ShowException);
    // The windows are laid out for the old platform's default font, an
    // 8-point sans serif; Qt's larger and wider default cuts off the longer
    // captions and the status bar's texts.
    QFont font = QApplication::font();
    font.setFamilies({DefaultFontFamily, font.family()});
    font.setPointSize(DefaultFontPointSize);
    setFont(font);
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
