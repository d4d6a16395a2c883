#include "app/app_windows.h"

#include "app/ListSavePrint.h"
#include "app/trq_aboutbox.h"
#include "app/trq_main.h"
#include "app/trq_setup.h"
#include "device/trqmodule.h"
#include "editor/editor_state.h"
#include "editor/trq_editor.h"
#include "views/trq_dataview.h"
#include "views/trq_diagnostic.h"
#include "views/trq_eeprommap.h"
#include "views/trq_overview.h"

#include <QPlainTextEdit>

void CreateApplicationWindows()
{
    // The editor's state comes first: the windows build on it.
    InitEditorLists();
    MainForm = new TMainForm;
    EditForm = new TEditForm(MainForm);
    EditForm->LogTarget = [](const QString& line) {
        if (MainForm->Memo1->isVisible())
            MainForm->Memo1->appendPlainText(line);
    };
    ViewForm = new TViewForm(MainForm);
    DataForm = new TDataForm(MainForm);
    DiagForm = new TDiagForm(MainForm);
    EepromForm = new TEepromForm(MainForm);
    AboutBox1 = new TAboutBox1(MainForm);
    SetupForm = new TSetupForm(MainForm);
    ListSavePrintForm = new TListSavePrintForm(MainForm);
    EditForm->ShowReport = [](const QString& title, const QStringList& lines) {
        ListSavePrintForm->ShowList(title, lines);
    };
    // The list window, where a report may stand, closes with the editor.
    EditForm->OnCloseQuery = [] {
        ListSavePrintForm->close();
        return true;
    };
    // The creation handler of the main window, once every window exists.
    MainForm->Leer1Click();
}

void DestroyApplicationWindows()
{
    delete MainForm; // owns the other eight
    MainForm = nullptr;
    ListSavePrintForm = nullptr;
    SetupForm = nullptr;
    AboutBox1 = nullptr;
    EepromForm = nullptr;
    DiagForm = nullptr;
    DataForm = nullptr;
    ViewForm = nullptr;
    EditForm = nullptr;
    delete Module;
    Module = nullptr;
    DoneEditorLists();
}
