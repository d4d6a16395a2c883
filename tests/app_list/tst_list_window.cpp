/*
 * Drives the list window as a user would and checks what it shows, copies and saves, and how it
 * closes. Each row gets a new main window, which owns the list window, and a new temporary
 * directory. File dialogs are answered by a script that must be set up before the button is
 * pressed. ShowList() is the entry to every case, and the status panel counts the entries handed
 * to it, not the lines in the text.
 */
#include "app/ListSavePrint.h"
#include "device/programm_info.h"
#include "platform/platform_error.h"
#include "platform/widgets/file_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "write_protected_directory.h"

namespace {

// A file that cannot be opened gives the same empty result as an empty one, so callers compare
// with content that is not empty.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("Eintrag %1").arg(i);
    return lines;
}

}  // namespace

// The parts that need a real window wait for it to be exposed or active, because the window system
// reports such changes later than the call that asks for them.
class TestListWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsLinesAndCountsEntries_data();
    void showsLinesAndCountsEntries();
    void showListRestoresMinimizedWindow();
    void statusBarHasOnePanel50Wide();
    void copiesSelectionOrAll();
    void savesEditedTextInCodePage();
    void cancelledSaveWritesNothing();
    void failedSaveKeepsOldFile();
    void escapeAndCloseHideButKeepText();
    void enterPressesNoButton();
    void usableBesideWindowModalDialog();
    void printerInformationKeyOnlyWithDebugLevel_data();
    void printerInformationKeyOnlyWithDebugLevel();

private:
    std::unique_ptr<QTemporaryDir> temporary_;
    QDir dir_;
    // Parent of form_, which must not be deleted on its own while cleanup() deletes this one.
    QWidget* main_ = nullptr;
    TListSavePrintForm* form_ = nullptr;
};

void TestListWindow::init()
{
    temporary_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temporary_->isValid());
    dir_ = QDir(temporary_->path());
    main_ = new QWidget;
    main_->resize(600, 400);
    main_->show();
    form_ = new TListSavePrintForm(main_);
}

void TestListWindow::cleanup()
{
    delete main_;  // takes the list window with it
    // The global pointer must be empty once the window is gone, so that no caller can reach the
    // deleted window through it.
    QVERIFY(!ListSavePrintForm);
}

void TestListWindow::showsLinesAndCountsEntries_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("status");
    QTest::newRow("empty list") << QStringList() << 0 << "0 Zeilen";
    QStringList withBreak = Entries(41);
    // The line break inside this entry adds an empty line: 41 entries fill 42 lines, while the
    // status still says 41.
    withBreak[1] = "-------------------\r\n";
    QTest::newRow("41 entries, one with CR LF") << withBreak << 42 << "41 Zeilen";
}

void TestListWindow::showsLinesAndCountsEntries()
{
    QFETCH(QStringList, entries);
    QFETCH(int, lines);
    QFETCH(QString, status);
    form_->ShowList("Titel", entries);
    QVERIFY(form_->isVisible());
    QVERIFY(!form_->isModal());
    QCOMPARE(form_->windowTitle(), QString("Titel"));
    // An empty document still has one block, so it has to be counted as 0 separately.
    QCOMPARE(form_->RichEdit1->document()->isEmpty() ? 0 : form_->RichEdit1->blockCount(), lines);
    QCOMPARE(form_->StatusPanel->text(), status);
}

void TestListWindow::showListRestoresMinimizedWindow()
{
    form_->ShowList("Eins", Entries(2));
    form_->showMinimized();
    QTRY_VERIFY(form_->isMinimized());
    form_->ShowList("Zwei", Entries(3));
    QTRY_VERIFY(!form_->isMinimized());
    QVERIFY(form_->isVisible());
}

void TestListWindow::statusBarHasOnePanel50Wide()
{
    // "1234 Zeilen" needs more than 50 pixels, so a panel that grew with its text would be
    // noticed.
    form_->ShowList("Liste", Entries(1234));
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    auto* statusBar = form_->findChild<QStatusBar*>("StatusBar1");
    QVERIFY(statusBar);
    // Direct children only, so that labels inside other widgets do not count as panels.
    const QList<QLabel*> panels = statusBar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(panels.size(), 1);
    QCOMPARE(panels.first(), form_->StatusPanel);
    QCOMPARE(form_->StatusPanel->width(), 50);
    // Neither a count wider than the panel nor a wider window changes it.
    form_->resize(700, 345);
    QTRY_COMPARE(form_->width(), 700);
    QCOMPARE(form_->StatusPanel->width(), 50);
}

void TestListWindow::copiesSelectionOrAll()
{
    form_->ShowList("Liste", QStringList{"abc", "def"});
    QTextCursor cursor = form_->RichEdit1->textCursor();
    // In "abc\ndef" position 1 is before "b" and position 5 after "d", with the line break
    // counting as one, which selects "bc\nd".
    cursor.setPosition(1);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    form_->RichEdit1->setTextCursor(cursor);
    form_->ButtonClipboardClick();
    QCOMPARE(QApplication::clipboard()->text(), QString("bc\nd"));

    // Without a selection the whole text is copied and stays selected: 3 + 1 + 3 = 7 characters,
    // the line break included.
    cursor.clearSelection();
    form_->RichEdit1->setTextCursor(cursor);
    form_->ButtonClipboardClick();
    QCOMPARE(QApplication::clipboard()->text(), QString("abc\ndef"));
    QCOMPARE(form_->RichEdit1->textCursor().selectedText().size(), 7);
}

void TestListWindow::savesEditedTextInCodePage()
{
    form_->ShowList("Liste", QStringList{QString::fromUtf8("Geräte-Setups"), "-------------------\r\n", "Ende"});
    // Stands for an edit by the user, which must reach the file but not the entry count: the panel
    // still says 3 at the end.
    form_->RichEdit1->appendPlainText(QString::fromUtf8("5 € geändert"));
    const QString name = dir_.filePath("liste.txt");
    TFileDialogScript script;
    script.AnswerFileName(name);

    form_->ButtonSaveClick();

    QCOMPARE(script.Shown().size(), 1);
    QVERIFY(script.Shown()[0].confirmOverwrite);
    QVERIFY(!script.Shown()[0].placesBar);
    // "ä" is byte E4 and the euro sign byte 80, as in Windows-1252. Every line ends in CR LF, the
    // last one too, and the entry with its own line break leaves an empty line behind it.
    QCOMPARE(ReadBytes(name), QByteArray("Ger\xE4te-Setups\r\n-------------------\r\n\r\nEnde\r\n5 \x80 ge\xE4ndert\r\n"));
    QCOMPARE(form_->StatusPanel->text(), QString("3 Zeilen"));
}

void TestListWindow::cancelledSaveWritesNothing()
{
    form_->ShowList("Liste", Entries(2));
    TFileDialogScript script;
    script.AnswerCancel();
    form_->ButtonSaveClick();
    QCOMPARE(script.Shown().size(), 1);
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), QStringList());
}

void TestListWindow::failedSaveKeepsOldFile()
{
    TWriteProtectedDirectory directory(dir_.filePath("locked"));
    const QString name = directory.FilePath("liste.txt");
    {
        // The old file has to be written before the directory is protected; the block closes it
        // before the save.
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alt\r\n");
    }
    directory.Protect(dir_.path());
    form_->ShowList("Liste", Entries(2));
    TFileDialogScript script;
    script.AnswerFileName(name);
    {
        // Limited to this block, so the old file is read back outside of it.
        TWriteProtectedDirectory::UnprivilegedScope unprivileged;
        // The error leaves the click handler as an exception, and the old file must survive the
        // failed attempt unchanged.
        QVERIFY_THROWS_EXCEPTION(EPlatformError, form_->ButtonSaveClick());
    }
    QCOMPARE(ReadBytes(name), QByteArray("alt\r\n"));
}

void TestListWindow::escapeAndCloseHideButKeepText()
{
    form_->ShowList("Liste", QStringList{"bleibt"});
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    // Sent to the text field, which has to let Escape through to the window instead of keeping it.
    QTest::keyClick(form_->RichEdit1, Qt::Key_Escape);
    QVERIFY(!form_->isVisible());
    QCOMPARE(form_->RichEdit1->toPlainText(), QString("bleibt"));

    form_->ShowList("Liste", QStringList{"wieder"});
    QTest::mouseClick(form_->ButtonClose, Qt::LeftButton);
    QVERIFY(!form_->isVisible());
    QCOMPARE(form_->RichEdit1->toPlainText(), QString("wieder"));
}

void TestListWindow::enterPressesNoButton()
{
    form_->ShowList("Liste", QStringList{"a"});
    // In a QDialog push buttons are auto-default unless told otherwise, and Enter would then press
    // one of them.
    for (QPushButton* button : form_->findChildren<QPushButton*>())
        QVERIFY2(!button->autoDefault() && !button->isDefault(), qPrintable(button->objectName()));
    form_->RichEdit1->setFocus();
    QTest::keyClick(form_->RichEdit1, Qt::Key_Return);
    QVERIFY(form_->isVisible());
}

void TestListWindow::usableBesideWindowModalDialog()
{
    form_->ShowList("Liste", QStringList{"abc"});
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    QDialog editor(main_);
    // Window modality blocks the main window, the parent of both; the list window must still take
    // clicks.
    editor.setWindowModality(Qt::WindowModal);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));

    // Text left from an earlier copy could otherwise pass for the result of this click.
    QApplication::clipboard()->clear();
    // Through the window system, where a blocked window loses the click.
    const QPoint button = form_->ButtonClipboard->mapTo(form_, form_->ButtonClipboard->rect().center());
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, button);
    QCOMPARE(QApplication::clipboard()->text(), QString("abc"));
}

void TestListWindow::printerInformationKeyOnlyWithDebugLevel_data()
{
    QTest::addColumn<bool>("closedBefore");
    QTest::newRow("first show") << false;
    QTest::newRow("shown again after closing") << true;
}

void TestListWindow::printerInformationKeyOnlyWithDebugLevel()
{
    QFETCH(bool, closedBefore);
    // Shows, closes and shows the window again, to find out whether the key still works after a
    // close.
    if (closedBefore) {
        form_->ShowList("Vorher", QStringList{"alt"});
        form_->ButtonCloseClick();
        QTRY_VERIFY(!form_->isVisible());
    }
    form_->ShowList("Liste", QStringList{"bleibt"});
    QVERIFY(QTest::qWaitForWindowActive(form_));
    form_->RichEdit1->setReadOnly(true);  // the key would otherwise type an I

    ProgrammInfo.DebugLevel = 0;
    // With debug level 0 the key must change nothing; the second press, at level 2 and with Shift,
    // replaces the text with the printer information.
    QTest::keyClick(form_->RichEdit1, Qt::Key_I);
    QCOMPARE(form_->RichEdit1->toPlainText(), QString("bleibt"));

    ProgrammInfo.DebugLevel = 2;
    QTest::keyClick(form_->RichEdit1, Qt::Key_I, Qt::ShiftModifier);
    // Reset before the comparisons, because a failing QCOMPARE leaves the function at once and
    // would pass the level on to later tests.
    ProgrammInfo.DebugLevel = 0;
    const QStringList lines = form_->RichEdit1->toPlainText().split('\n');
    QCOMPARE(lines.value(0), QString("Informationen zu diesem Drucker"));
    QCOMPARE(lines.value(1), QString());
    QVERIFY(lines.value(2).startsWith("Treiberversion: "));
    QVERIFY(lines.value(7).startsWith(QString::fromUtf8("Auflösung Horizontal in dpi: ")));
    QCOMPARE(lines.size(), 13);
    // Title and entry count still belong to the list shown before, although its text has been
    // replaced.
    QCOMPARE(form_->windowTitle(), QString("Liste"));
    QCOMPARE(form_->StatusPanel->text(), QString("1 Zeilen"));
}

QTEST_MAIN(TestListWindow)
#include "tst_list_window.moc"
