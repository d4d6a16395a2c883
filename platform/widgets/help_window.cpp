#include "platform/widgets/help_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
const QString Scheme = QStringLiteral("chm");
const QString WindowTitle = QStringLiteral("ZazERA-Hilfe");

QPointer<THelpWindow>& TheWindow()
{
    static QPointer<THelpWindow> window;
    return window;
}
} // namespace

THelpBrowser::THelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Every link of a topic leads into the help file.
    setOpenExternalLinks(false);
    setOpenLinks(true);
}

QUrl THelpBrowser::TopicUrl(const QString& innerPath)
{
    QUrl url;
    url.setScheme(Scheme);
    url.setPath(innerPath.startsWith(QLatin1Char('/')) ? innerPath : QLatin1Char('/') + innerPath);
    return url;
}

QVariant THelpBrowser::loadResource(int type, const QUrl& name)
{
    QUrl url = name;
    if (url.isRelative())
        url = (source().isValid() ? source() : TopicUrl(QStringLiteral("/"))).resolved(name);
    if (!file_ || url.scheme() != Scheme)
        return {};
    const QByteArray bytes = file_->Read(url.path());
    if (bytes.isEmpty())
        return {};
    if (type == QTextDocument::HtmlResource)
        return DecodeHelpHtml(bytes);
    if (type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(bytes);
    return bytes;
}

THelpWindow* THelpWindow::Instance()
{
    if (!TheWindow())
        TheWindow() = new THelpWindow;
    return TheWindow();
}

THelpWindow* THelpWindow::Existing() { return TheWindow(); }

void THelpWindow::CloseAll()
{
    if (TheWindow())
        TheWindow()->close();
}

THelpWindow::THelpWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // A help window left open never keeps the program from ending.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(WindowTitle);
    resize(640, 560);

    back_ = new QPushButton(QStringLiteral("Zurück"), this);
    back_->setObjectName(QStringLiteral("HelpBack"));
    forward_ = new QPushButton(QStringLiteral("Vorwärts"), this);
    forward_->setObjectName(QStringLiteral("HelpForward"));
    browser_ = new THelpBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->SetHelpFile(&file_);
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &THelpWindow::UpdateTitle);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
}

bool THelpWindow::ShowContext(const QString& helpFile, int contextId)
{
    // Opened anew for every request: the file may have been replaced.
    const bool opened = file_.Open(helpFile);
    const QString topic = opened ? file_.TopicOfContext(contextId) : QString();
    if (topic.isEmpty()) {
        ShowMessage(opened ? QStringLiteral("Die Hilfedatei enthält kein Thema zur Kontextnummer %1.").arg(contextId)
                           : QStringLiteral("Die Hilfedatei %1 kann nicht gelesen werden.").arg(helpFile));
    } else {
        ShowTopic(THelpBrowser::TopicUrl(topic));
    }
    KeepUsableOverModalDialog();
    show();
    raise();
    activateWindow();
    return !topic.isEmpty();
}

void THelpWindow::KeepUsableOverModalDialog()
{
    // A dialog modal to the whole application would block a window of its
    // own; help asked for from inside it comes up modal above it instead,
    // and is a window of its own again for the next request.
    const QWidget* modal = QApplication::activeModalWidget();
    const bool blocked = modal && modal != this && modal->windowModality() == Qt::ApplicationModal;
    const Qt::WindowModality wanted = blocked ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() == wanted)
        return;
    hide();
    setWindowModality(wanted);
}

void THelpWindow::ShowTopic(const QUrl& url)
{
    messageShown_ = false;
    // The browser loads nothing for the topic it holds already, but the
    // help file may have been replaced, or a message stands in its place.
    if (browser_->source() == url)
        browser_->reload();
    else
        browser_->setSource(url);
    UpdateTitle();
}

QString THelpWindow::CurrentTopic() const
{
    if (messageShown_)
        return {};
    const QUrl source = browser_->source();
    return source.scheme() == Scheme ? source.path() : QString();
}

void THelpWindow::ShowMessage(const QString& text)
{
    messageShown_ = true;
    // Back and forward would lead to topics of the request before.
    browser_->clearHistory();
    browser_->setPlainText(text);
    setWindowTitle(WindowTitle);
}

void THelpWindow::UpdateTitle()
{
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? WindowTitle : WindowTitle + QStringLiteral(": ") + title);
}
