#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The main window around the editor transfer: the click that starts it,
// whether it has ended, and the phases its wait panel showed.

// A user's click on the editor button (fails the running test when the
// button is disabled).
void ClickEditorButton();
// The window is ready for the user again and polling has resumed.
bool TransferEnded();

// Every phase the wait panel shows while it lives, as "caption value/maximum"
// with the highest value the bar reached in it.
class WaitPanelPhases : public QObject {
public:
    WaitPanelPhases();
    QStringList Phases() const;

private:
    void BarMoved(int value);

    struct Phase {
        QString caption;
        int maximum = 0;
        int reached = 0;
    };
    QList<Phase> phases_;
};
