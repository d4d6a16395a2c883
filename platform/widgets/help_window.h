#pragma once
#include "platform/chm_file.h"

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QPushButton;

// A text browser that takes its topics, pictures and style sheets out of a
// compiled help file. Topics are addressed as "chm:/path/in/the/file.htm";
// relative links resolve against the topic shown.
class THelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit THelpBrowser(QWidget* parent = nullptr);

    // The help file the browser reads from (not owned; may be null).
    void SetHelpFile(const TChmFile* file) { file_ = file; }
    static QUrl TopicUrl(const QString& innerPath);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    const TChmFile* file_ = nullptr;
};

// The program's help window: one window of its own (no owner), reused for
// every request, showing a topic of the help file with its links and
// pictures.
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    // The one help window, made at the first request.
    static THelpWindow* Instance();
    // The help window if one was made, else null.
    static THelpWindow* Existing();
    // Closes the help window, if it is open.
    static void CloseAll();

    // Opens the help file at the topic of the context id and shows the
    // window. False (the window then says why) when the file cannot be read
    // or has no topic for the id.
    bool ShowContext(const QString& helpFile, int contextId);

    // The path inside the help file of the topic shown; empty when none.
    QString CurrentTopic() const;
    THelpBrowser* Browser() const { return browser_; }

private:
    THelpWindow();
    void ShowTopic(const QUrl& url);
    void ShowMessage(const QString& text);
    void KeepUsableOverModalDialog();
    void UpdateTitle();

    TChmFile file_;
    THelpBrowser* browser_;
    QPushButton* back_;
    QPushButton* forward_;
    bool messageShown_ = false;
};
