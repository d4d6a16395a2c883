#pragma once
#include <QString>
#include <functional>

// Help command numbers as the application's help event receives them.
constexpr int HELP_CONTEXT = 1;
constexpr int HELP_CONTEXTPOPUP = 8;

// Commands of the HTML help call.
constexpr int HH_HELP_CONTEXT = 0x0F;
constexpr int HH_CLOSE_ALL = 0x12;

// The dynamic property that gives a window its help context id; F1 anywhere
// in the window asks for it.
constexpr char HelpContextProperty[] = "helpContext";

// The application's help layer. Every help request of the program (Help
// buttons, the Help menu, F1, the Help button of a message dialog) ends in
// the one help event that the main window registers; the platform itself
// has no help file and serves nothing.
class THelpSystem {
public:
    // command, context id, and the flag that the handler clears when it has
    // served the request.
    using HelpEvent = std::function<bool(int command, int data, bool& callHelp)>;

    static void SetOnHelp(HelpEvent handler);

    // Hands the request to the help event; false when there is none.
    static bool HelpCommand(int command, int data);
    // The request for the topic of a context id (HELP_CONTEXT).
    static bool ContextHelp(int contextId);

    // Routes F1 of every window of the application to ContextHelp with the
    // window's helpContext property. Installing twice does no harm.
    static void InstallF1Routing();

private:
    static HelpEvent& OnHelp();
};

// The HTML help call: HH_HELP_CONTEXT opens the help file at a context id in
// the program's help window (THelpWindow, one window reused), HH_CLOSE_ALL
// closes that window. True when the call was served.
bool HtmlHelp(const QString& file, int command, int data);

// Replaces what HtmlHelp does (an empty function brings the help window
// back); returns the one it replaced.
using THtmlHelpBackend = std::function<bool(const QString& file, int command, int data)>;
THtmlHelpBackend SetHtmlHelpBackend(THtmlHelpBackend backend);
