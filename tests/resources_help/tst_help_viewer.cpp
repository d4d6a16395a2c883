// The program's help window over the compiled help file: the HTML help call
// opens the topic of each context id in one window that is reused, follows
// links inside the file, shows its pictures, and HH_CLOSE_ALL closes it.
#include "help_topics.h"

#include "platform/widgets/help_system.h"
#include "platform/widgets/help_window.h"

#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

namespace {
const QString HelpFile = QStringLiteral(ZAZERA_HELP_FILE);

// Clicks the first link of the page that leads to `href`, as a user would.
bool ClickLink(QTextBrowser* browser, const QString& href)
{
    // A fragment is a run of text with a single character format, so a link shows up as a fragment
    // whose anchor is its address. The comparison uses the address as the page writes it, such as
    // "editor.htm" without a slash.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(browser->document());
            // One character into the link: the start position lies on the border with the text
            // before it, where a click could miss the link.
            cursor.setPosition(fragment.fragment().position() + 1);
            const QPoint point = browser->cursorRect(cursor).center();
            // The viewport is the child widget that receives a text browser's mouse events, and
            // cursorRect gives its coordinates.
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, point);
            // Tells that a link was found and clicked, not that a page opened; callers check
            // CurrentTopic for that.
            return true;
        }
    }
    return false;
}

QString Title(const char* topicTitle) { return QStringLiteral("ZazERA-Hilfe: ") + QString::fromUtf8(topicTitle); }
} // namespace

class TestHelpViewer : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, so a window left visible by one does not
    // carry over to the next. The window object outlives the close and can be shown again.
    void cleanup() { HtmlHelp(QString(), HH_CLOSE_ALL, 0); }

    void opensTheTopicOfEveryId_data();
    void opensTheTopicOfEveryId();
    void oneWindowForEveryRequest();
    void closeAllClosesTheWindow();
    void linksLeadToTopicsAndBack();
    void topicShowsItsPicture();
    void requestsThatFindNoTopic_data();
    void requestsThatFindNoTopic();
    void usableOverAnApplicationModalDialog();
};

void TestHelpViewer::opensTheTopicOfEveryId_data()
{
    QTest::addColumn<int>("contextId");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    for (const THelpTopic& topic : ProgramHelpTopics())
        QTest::addRow("%d", topic.contextId)
            << topic.contextId << QString::fromLatin1(topic.file) << Title(topic.title);
}

// Follows one id from the call to the visible page. The prefix is cut from the expected window
// title again, because the page's text begins with the bare topic title from its heading.
void TestHelpViewer::opensTheTopicOfEveryId()
{
    QFETCH(int, contextId);
    QFETCH(QString, file);
    QFETCH(QString, title);
    QVERIFY(HtmlHelp(HelpFile, HH_HELP_CONTEXT, contextId));
    THelpWindow* window = THelpWindow::Existing();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->CurrentTopic(), file);
    QCOMPARE(window->windowTitle(), title);
    // The topic's text, umlauts included, reached the browser.
    QVERIFY2(window->Browser()->toPlainText().startsWith(title.mid(QStringLiteral("ZazERA-Hilfe: ").size())),
             qPrintable(window->Browser()->toPlainText().left(80)));
}

void TestHelpViewer::oneWindowForEveryRequest()
{
    QVERIFY(HtmlHelp(HelpFile, HH_HELP_CONTEXT, 100));
    THelpWindow* first = THelpWindow::Existing();
    QVERIFY(HtmlHelp(HelpFile, HH_HELP_CONTEXT, 1023));
    QCOMPARE(THelpWindow::Existing(), first);
    // The second request has to replace the page in the first window, here with the topic of id
    // 1023.
    QCOMPARE(first->CurrentTopic(), QStringLiteral("/msg_ini_save.htm"));
    // Closed by the user and asked for again: the same window comes back.
    first->close();
    QVERIFY(HtmlHelp(HelpFile, HH_HELP_CONTEXT, 220));
    QCOMPARE(THelpWindow::Existing(), first);
    QVERIFY(first->isVisible());
    // topLevelWidgets also lists hidden windows, so a second help window would be counted even if
    // it were not visible.
    int helpWindows = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        helpWindows += qobject_cast<THelpWindow*>(window) != nullptr;
    QCOMPARE(helpWindows, 1);
}

void TestHelpViewer::closeAllClosesTheWindow()
{
    QVERIFY(HtmlHelp(HelpFile, HH_HELP_CONTEXT, 160));
    QVERIFY(THelpWindow::Existing()->isVisible());
    QVERIFY(HtmlHelp(QString(), HH_CLOSE_ALL, 0));
    // Existing() still returns the window here: closing hides it and does not destroy it.
    QVERIFY(!THelpWindow::Existing()->isVisible());
    // Nothing open: closing again does no harm.
    QVERIFY(HtmlHelp(QString(), HH_CLOSE_ALL, 0));
}

// Walks from the main page to the editor page and on to the channel page, then one step back.
// Links are named as the pages write them, while CurrentTopic gives the path inside the help file.
void TestHelpViewer::linksLeadToTopicsAndBack()
{
    QVERIFY(HtmlHelp(HelpFile, HH_HELP_CONTEXT, 100));
    THelpWindow* window = THelpWindow::Existing();
    THelpBrowser* browser = window->Browser();
    auto* back = window->findChild<QPushButton*>("HelpBack");
    // The link's place on screen is known once the window is shown and laid out, so the clicks
    // must wait for this.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(ClickLink(browser, QStringLiteral("editor.htm")));
    QCOMPARE(window->CurrentTopic(), QStringLiteral("/editor.htm"));
    QVERIFY(ClickLink(browser, QStringLiteral("editor_channel.htm")));
    QCOMPARE(window->CurrentTopic(), QStringLiteral("/editor_channel.htm"));
    QCOMPARE(window->windowTitle(), Title("Setup-Editor: Kanalseite"));
    QVERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(window->CurrentTopic(), QStringLiteral("/editor.htm"));
    // Going back keeps the page that was left, so there is now something to go forward to.
    QVERIFY(window->findChild<QPushButton*>("HelpForward")->isEnabled());
}

void TestHelpViewer::topicShowsItsPicture()
{
    QVERIFY(HtmlHelp(HelpFile, HH_HELP_CONTEXT, 100));
    QTextDocument* document = THelpWindow::Existing()->Browser()->document();
    // Laid out, the page has asked for its picture; the document holds it.
    QVERIFY(QTest::qWaitForWindowExposed(THelpWindow::Existing()));
    // The picture is asked for under the relative address, as a page refers to it.
    const QVariant picture = document->resource(QTextDocument::ImageResource, QUrl("bilder/nvx4000.png"));
    QVERIFY(picture.isValid());
    // The document may hold a decoded image or the raw bytes. Raw bytes give a null image here and
    // are decoded in the next step; the size then shows that real picture data arrived.
    QImage image = picture.value<QImage>();
    if (image.isNull())
        image.loadFromData(picture.toByteArray());
    QCOMPARE(image.size(), QSize(200, 175));
}

void TestHelpViewer::requestsThatFindNoTopic_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("contextId");
    QTest::addColumn<QString>("text");
    // Here the file can be read but the id is one of the gaps in the table, so the message names
    // the number and not the file.
    QTest::newRow("unused id") << HelpFile << 1005
                               << QString::fromUtf8("Die Hilfedatei enthält kein Thema zur Kontextnummer 1005.");
    QTest::newRow("no file") << QString() << 100 << QStringLiteral("Die Hilfedatei  kann nicht gelesen werden.");
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/ZazERA1_3_14_3de.chm") << 100
                                  << QStringLiteral("Die Hilfedatei /nonexistent/ZazERA1_3_14_3de.chm kann nicht "
                                                    "gelesen werden.");
}

void TestHelpViewer::requestsThatFindNoTopic()
{
    QFETCH(QString, file);
    QFETCH(int, contextId);
    QFETCH(QString, text);
    // A topic shown before must not stay as if it were the answer.
    QVERIFY(HtmlHelp(HelpFile, HH_HELP_CONTEXT, 100));
    // The call reports failure, yet the window stays open and shows the reason in place of a page.
    QVERIFY(!HtmlHelp(file, HH_HELP_CONTEXT, contextId));
    THelpWindow* window = THelpWindow::Existing();
    QVERIFY(window->isVisible());
    // No topic, a title without a topic name and a disabled Back button: the page of id 100 opened
    // above must not be reachable as history.
    QCOMPARE(window->CurrentTopic(), QString());
    QCOMPARE(window->Browser()->toPlainText(), text);
    QCOMPARE(window->windowTitle(), QStringLiteral("ZazERA-Hilfe"));
    QVERIFY(!window->findChild<QPushButton*>("HelpBack")->isEnabled());
}

void TestHelpViewer::usableOverAnApplicationModalDialog()
{
    QDialog dialog;
    bool modalHelp = false;
    // exec() blocks until the dialog closes, so the checks are queued beforehand and run from the
    // dialog's own event loop, when it is open and modal.
    QTimer::singleShot(0, &dialog, [&] {
        QVERIFY(HtmlHelp(HelpFile, HH_HELP_CONTEXT, 1002));
        modalHelp = THelpWindow::Existing()->isModal() && THelpWindow::Existing()->isVisible();
        // An application-modal dialog blocks input to other windows, so the help window must
        // itself be the active modal one to be usable.
        QCOMPARE(QApplication::activeModalWidget(), THelpWindow::Existing());
        // The help window on top goes first, then the dialog, whose reject ends exec().
        HtmlHelp(QString(), HH_CLOSE_ALL, 0);
        dialog.reject();
    });
    dialog.exec();
    // The flag carries the result out of the lambda and also proves that the lambda ran.
    QVERIFY(modalHelp);
    // Asked for with no dialog open, it is a window of its own again.
    QVERIFY(HtmlHelp(HelpFile, HH_HELP_CONTEXT, 100));
    QVERIFY(!THelpWindow::Existing()->isModal());
}

QTEST_MAIN(TestHelpViewer)
#include "tst_help_viewer.moc"
