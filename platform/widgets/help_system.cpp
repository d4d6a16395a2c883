#include "platform/widgets/help_system.h"

#include "platform/widgets/help_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Turns F1 into a context-help request of the window it was pressed in.
class TF1HelpRouter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        const int contextId = static_cast<QWidget*>(watched)->window()->property(HelpContextProperty).toInt();
        // A window without a topic lets F1 pass like any other key.
        if (contextId == 0)
            return false;
        THelpSystem::ContextHelp(contextId);
        return true;
    }
};

bool ShowInHelpWindow(const QString& file, int command, int contextId)
{
    if (command == HH_HELP_CONTEXT)
        return THelpWindow::Instance()->ShowContext(file, contextId);
    if (command == HH_CLOSE_ALL) {
        THelpWindow::CloseAll();
        return true;
    }
    return false;
}

THtmlHelpBackend& Backend()
{
    static THtmlHelpBackend backend = ShowInHelpWindow;
    return backend;
}

}  // namespace

THelpSystem::HelpEvent& THelpSystem::OnHelp()
{
    static HelpEvent handler;
    return handler;
}

void THelpSystem::SetOnHelp(HelpEvent handler) { OnHelp() = std::move(handler); }

bool THelpSystem::HelpCommand(int command, int data)
{
    // A copy, so a handler may replace itself while it runs.
    const HelpEvent handler = OnHelp();
    if (!handler)
        return false;
    bool callHelp = true;
    // A request that the handler leaves unserved would go on to the
    // platform's own help, which has no help file and shows nothing.
    return handler(command, data, callHelp);
}

bool THelpSystem::ContextHelp(int contextId) { return HelpCommand(HELP_CONTEXT, contextId); }

void THelpSystem::InstallF1Routing()
{
    static QPointer<TF1HelpRouter> router;
    auto* app = QCoreApplication::instance();
    if (!app || router)
        return;
    router = new TF1HelpRouter(app);
    app->installEventFilter(router);
}

bool HtmlHelp(const QString& file, int command, int data) { return Backend()(file, command, data); }

THtmlHelpBackend SetHtmlHelpBackend(THtmlHelpBackend backend)
{
    THtmlHelpBackend previous = std::move(Backend());
    Backend() = backend ? std::move(backend) : THtmlHelpBackend(ShowInHelpWindow);
    return previous;
}
