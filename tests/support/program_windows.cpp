/*
 * Opens the program's windows by name for the tests. A single table pairs each name with a
 * function that prepares its window and returns it; the name list and the lookup both read this
 * table, so they cannot disagree. OpenProgramWindow first writes the device's properties into the
 * shared ProgrammInfo and Module, then runs the matching opener, shows the window and waits for it
 * to be exposed.
 */
#include "program_windows.h"

#include "app/ListSavePrint.h"
#include "app/trq_aboutbox.h"
#include "app/trq_main.h"
#include "app/trq_setup.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "editor/trq_editor.h"
#include "platform/widgets/help_window.h"
#include "platform/widgets/radio_group.h"
#include "views/trq_dataview.h"
#include "views/trq_diagnostic.h"
#include "views/trq_eeprommap.h"
#include "views/trq_overview.h"

#include <QtTest>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int ChannelCount = 8;

QWidget* OpenEditor(int page)
{
    EditForm->ChannelSet(ChannelCount);
    EditForm->LangSet(ProgrammInfo.Language);
    EditForm->show();
    // The table below uses index 0 for the General page and 1 for a channel page.
    EditForm->rgKanalAuswahl->SetItemIndex(page);
    return EditForm;
}

QWidget* OpenOverview(bool detail)
{
    ViewForm->ChannelSet(ChannelCount);
    ViewForm->LangSet();
    ViewForm->show();
    if (detail)
        ViewForm->DetailSet(1);
    return ViewForm;
}

using TOpener = std::function<QWidget*()>;

const std::vector<std::pair<QString, TOpener>>& Openers()
{
    // Built on the first call and kept for later ones. The lambdas read the global form pointers
    // when they run, not when the table is built, so windows that were destroyed and created again
    // in between are still found.
    static const std::vector<std::pair<QString, TOpener>> openers = {
        {"main window", [] { return static_cast<QWidget*>(MainForm); }},
        {"editor General page", [] { return OpenEditor(0); }},
        {"editor channel page", [] { return OpenEditor(1); }},
        {"overview list", [] { return OpenOverview(false); }},
        {"overview detail", [] { return OpenOverview(true); }},
        {"device data window",
         [] {
             DataForm->LangSet();
             return static_cast<QWidget*>(DataForm);
         }},
        {"diagnostic window",
         [] {
             DiagForm->ChannelSet(ChannelCount);
             DiagForm->LangSet(ProgrammInfo.Language);
             return static_cast<QWidget*>(DiagForm);
         }},
        {"settings dialog",
         [] {
             SetupForm->PreRun();
             return static_cast<QWidget*>(SetupForm);
         }},
        {"about box", [] { return static_cast<QWidget*>(AboutBox1); }},
        {"list window",
         [] {
             ListSavePrintForm->ShowList(QStringLiteral("Liste"), {QStringLiteral("eine Zeile")});
             return static_cast<QWidget*>(ListSavePrintForm);
         }},
        {"EEPROM map", [] { return static_cast<QWidget*>(EepromForm); }},
        {"help window", [] { return static_cast<QWidget*>(THelpWindow::Instance()); }},
    };
    return openers;
}

} // namespace

QStringList ProgramWindowNames()
{
    QStringList names;
    for (const auto& opener : Openers())
        names << opener.first;
    return names;
}

QWidget* OpenProgramWindow(const QString& name)
{
    // These values stay set after the call. Language is not touched, so the caller's choice
    // decides the texts.
    ProgrammInfo.ChannelCount = ChannelCount;
    ProgrammInfo.PulseCtrlAvailable = true;
    Module->SwMajor = 3;
    Module->SwMinor = 14;
    for (const auto& [windowName, open] : Openers()) {
        if (windowName != name)
            continue;
        QWidget* window = open();
        // Some openers, such as the editor's, have already shown their window, and a second show()
        // changes nothing; the others rely on this one.
        window->show();
        return QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }
    return nullptr;
}
