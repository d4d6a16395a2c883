// Program entry: the application object, the nine windows, the message loop.
#include "app/app_windows.h"
#include "app/trq_main.h"
#include "platform/event_errors.h"
#include "platform/widgets/application.h"
#include "platform/widgets/message_dialog.h"

#include <QScreen>

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    try {
        const QString title = QStringLiteral("ZazERA V1.3");
        QApplication::setApplicationName(QStringLiteral("zazera"));
        SetApplicationTitle(title);
        CreateApplicationWindows();
        // Centred on the screen at first show.
        if (const QScreen* screen = MainForm->screen()) {
            QRect frame = MainForm->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            MainForm->move(frame.topLeft());
        }
        MainForm->show();
        application.exec();
    } catch (...) {
        ReportCurrentException();
    }
    return 0;
}
