/*
 * Clicks the editor button and observes the transfer through the global MainForm and Module, which
 * must both exist before any call here.
 */
#include "transfer_window.h"

#include "app/trq_main.h"
#include "device/trqmodule.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

void ClickEditorButton()
{
    QVERIFY(MainForm->bt_Editor->isEnabled());
    QTest::mouseClick(MainForm->bt_Editor, Qt::LeftButton);
}

bool TransferEnded()
{
    // Also holds while the window idles before a transfer, so it signals an end only once the
    // click has taken effect.
    return MainForm->Panel2->isEnabled() && MainForm->waitPanel->isHidden() && Module->GetTxMode() == TxMainCycle;
}

WaitPanelPhases::WaitPanelPhases()
{
    // valueChanged fires only on a change, so a phase whose bar never moves goes unrecorded.
    connect(MainForm->pbWait, &QProgressBar::valueChanged, this, &WaitPanelPhases::BarMoved);
}

// A phase begins with a caption or a maximum of its own; its bar starts at 0.
void WaitPanelPhases::BarMoved(int value)
{
    const QString caption = MainForm->lblWait->text();
    const int maximum = MainForm->pbWait->maximum();
    if (phases_.isEmpty() || phases_.last().caption != caption || phases_.last().maximum != maximum)
        phases_.append({caption, maximum, 0});
    // A bar set back from 27 to 0 under the same caption and maximum still reports 27.
    phases_.last().reached = std::max(phases_.last().reached, value);
}

QStringList WaitPanelPhases::Phases() const
{
    QStringList shown;
    for (const Phase& phase : phases_)
        shown << QString("%1 %2/%3").arg(phase.caption).arg(phase.reached).arg(phase.maximum);
    return shown;
}
