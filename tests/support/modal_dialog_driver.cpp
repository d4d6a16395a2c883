/*
 * A repeating timer, armed before the blocking call, ticks inside the dialog's own modal loop,
 * finds the active modal widget and hands it to the action, which may use the two input helpers.
 */
#include "modal_dialog_driver.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

constexpr int PollIntervalMs = 10;
// Longer than any dialog a test waits for (a reply time-out and its retries).
constexpr int GiveUpAfterMs = 20000;
// Longer than any action takes to close the dialog it was given.
constexpr int StuckDialogMs = 2000;

} // namespace

void WhenModalDialogRuns(std::function<void(QWidget* dialog)> action)
{
    auto* poll = new QTimer;
    poll->setInterval(PollIntervalMs);
    auto polls = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, action, polls] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible()) {
            // Stopped before the action runs: the action may spin events, and another tick would
            // then run it a second time.
            poll->stop();
            poll->deleteLater();
            action(dialog);
            // The dialog is the timer's context object, so the check is dropped if the dialog is
            // destroyed first.
            QTimer::singleShot(StuckDialogMs, dialog, [dialog] {
                if (auto* stuck = qobject_cast<QDialog*>(dialog); stuck && stuck->isVisible())
                    stuck->done(-1);
            });
        } else if (++*polls * PollIntervalMs > GiveUpAfterMs) {
            // Without a dialog this is reached on tick 2001, as 2001 * 10 = 20010 exceeds 20000.
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
}

void ClickDialogButton(QWidget* dialog, const QString& name)
{
    auto* button = dialog->findChild<QPushButton*>(name);
    QVERIFY2(button, qPrintable("the dialog has no button " + name));
    QTest::mouseClick(button, Qt::LeftButton);
}

void PressDialogKey(QWidget* dialog, Qt::Key key)
{
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key);
}
