#pragma once
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

// One run of the whole program offscreen against nvx-sim with one fault of
// the line or the device, brought on in one phase of the program's work.
// What the run must show: the event loop never stands still, the user is
// told exactly what the row says, the main window ends as the row says, and
// the device's configuration memory (the simulator's EEPROM file) holds what
// the row says. After line noise (a flood, stray bytes) that the program
// lives through, it must be back in step with the device within a second
// and hold the device's own bytes in its image.

enum class SimFault {
    Silence,     // the device stops answering (SIGUSR1)
    BadSum,      // the first read of one block carries a wrong sum
    Split,       // every reply in several chunks
    StrayBytes,  // a stray byte after every reply
    Flood,       // a burst of garbage bytes, unasked (SIGUSR2)
    Noise,       // stray bytes now and then for a while, between and inside replies (SIGRTMIN)
    Exit,        // the simulator ends, its port goes away (SIGTERM)
};

enum class SoakPhase {
    Connect,      // the device check and the first read
    MainCycle,    // status polling once the first read is done
    Overview,     // the channel cycle behind the online overview
    Diagnostic,   // the diagnostic window
    EditorRead,   // the editor's block reads (the fault comes at block 10)
    EditorWrite,  // the editor's byte writes (the fault comes at byte 100)
    EveryPhase,   // all of the above, the fault present throughout
};

enum class DeviceMemory {
    Old,                 // as it was: nothing written
    New,                 // the edited setups with a valid checksum, the device reset
    WrittenUpToFailure,  // the edited bytes up to the failure, the rest old, no reset
};

// What the user is shown, in order: help contexts of the program's message
// dialogs, "question" for the receive time-out question (answered Cancel) and
// "retry" for one answered Retry once the fault has passed. Confirmations
// are answered Yes, messages OK.
namespace SoakDialog {
inline const QString Question = QStringLiteral("question");
inline const QString Retry = QStringLiteral("retry");
inline const QString NoAnswer = QStringLiteral("1002");        // message 100
inline const QString DiagnosticStart = QStringLiteral("1000"); // message 110
inline const QString DiagnosticEnd = QStringLiteral("1015");   // message 130
inline const QString Transmit = QStringLiteral("1009");        // the editor's confirmation
} // namespace SoakDialog

struct SoakRow {
    SimFault fault;
    SoakPhase phase;
    QStringList dialogs;
    bool connectedAfter;
    DeviceMemory memory;
};
Q_DECLARE_METATYPE(SoakRow)

// Runs the row; returns what differed from it, empty when all held.
QString RunSoakRow(const SoakRow& row);

// Adds the "row" column and one row per entry to the running data function.
void AddSoakRows(const QList<QPair<const char*, SoakRow>>& rows);

// A soak test: a class derived from this one adds the private slot
// faultIsSurvived_data() with its table of rows.
class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void faultIsSurvived();
};
