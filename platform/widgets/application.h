#pragma once
#include <QApplication>

// The application object. An exception that escapes an event handler is
// shown in the standard error box and the message loop goes on, as the old
// form library did; the handler simply ends at the point of the exception.
// It is also the error path of the platform's own catch points
// (SetEventErrorReporter).
// Its default font is a narrow sans serif at 8 points.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;

    // The standard error box: the exception's message under the application
    // title, with an OK button.
    static void ShowException(const QString& message);
};
