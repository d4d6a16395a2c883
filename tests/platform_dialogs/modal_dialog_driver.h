#pragma once
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

// Acts on the next modal dialog once its modal loop is running, the way a
// user would: the call that shows the dialog blocks until the action closes
// it. A dialog that the action failed to close is ended with the result -1
// after a while, so the test fails instead of hanging.
inline void WhenModalDialogShows(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, attempts] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
            QTimer::singleShot(2000, dialog, [dialog] {
                if (auto* stuck = qobject_cast<QDialog*>(dialog); stuck && stuck->isVisible())
                    stuck->done(-1);
            });
        } else if (++*attempts > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

inline void ClickButton(QWidget* dialog, const QString& name)
{
    auto* button = dialog->findChild<QPushButton*>(name);
    QVERIFY2(button, qPrintable("no button " + name));
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void PressKey(QWidget* dialog, Qt::Key key)
{
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key);
}
