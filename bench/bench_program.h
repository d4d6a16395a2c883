#pragma once
#include "platform/widgets/message_dialog.h"

#include <QString>

// The whole program as a user runs it, against the simulator on the given
// port: the application's windows created, the main window shown (offscreen
// unless QT_QPA_PLATFORM says otherwise) and set to COM1, which points at
// that port. The dialog script answers the program's modal dialogs. The
// windows are never closed, so the INI file is read but not written.
class BenchProgram {
public:
    explicit BenchProgram(const QString& port);
    ~BenchProgram();
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    // The connect button's click; a click while connected disconnects.
    void ClickConnect();
    bool Connected() const;
    // Points COM1 at another port and connects there; true once the first
    // read of the device's memory is complete.
    bool ConnectTo(const QString& port);

    TDialogScript script;
};
