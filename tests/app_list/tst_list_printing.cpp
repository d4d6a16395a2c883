/*
 * Prints lists from the list window into a PDF file and reads that file back to check page count,
 * title, line order and margins. The print dialog is answered by a script with a file name, so no
 * printer is needed. One window and one directory serve all tests, so each printing test first
 * removes the old PDF and shows its own list. The margin arithmetic is also checked separately,
 * with plain numbers.
 */
#include "app/ListSavePrint.h"
#include "app/list_printing.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/message_dialog.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "pdf_pages.h"

namespace {

// The margin of 0.787 inch in points: 0.787 x 72 = 56.66, the unit pdftotext reports word
// positions in.
constexpr double MarginPoints = 0.787 * 72;

// The numbers are padded to three digits, 7 giving "Zeile 007", because PrintedNumbers() looks for
// exactly three; this holds up to 999 lines.
QStringList NumberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Zeile %1").arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

// The "Zeile nnn" numbers in the order the pages hold them.
QList<int> PrintedNumbers(const TPdfPages& pdf)
{
    QList<int> numbers;
    const QRegularExpression line(R"(Zeile (\d{3}))");
    // Follows the pages and then the matches within each page, so a lost, repeated or swapped line
    // changes the resulting list.
    for (const QString& page : pdf.text)
        for (auto it = line.globalMatch(page); it.hasNext();)
            numbers << it.next().captured(1).toInt();
    return numbers;
}

}  // namespace

class TestListPrinting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pageRectangle_data();
    void pageRectangle();
    void printsOneJobWithinTheMargins_data();
    void printsOneJobWithinTheMargins();
    void cancelledDialogPrintsNothing();
    void newListWhilePrintingIsRefused();

private:
    QString Pdf() const { return dir_.filePath("list.pdf"); }
    QTemporaryDir dir_;
    // Created once in initTestCase() and shared, so its text and printer settings carry over from
    // test to test.
    TListSavePrintForm* form_ = nullptr;
};

void TestListPrinting::initTestCase()
{
    QVERIFY(dir_.isValid());
    // Without the tool the PDF would read back as zero pages; stopping here names the real cause.
    QVERIFY2(!QStandardPaths::findExecutable("pdfinfo").isEmpty(), "pdfinfo (poppler-utils) is missing");
    form_ = new TListSavePrintForm;
}

void TestListPrinting::pageRectangle_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("rect");
    // 0.787 x 600 = 472.2; 4800 - 472.2 = 4327.8 is cut to 4327.
    QTest::newRow("600 dpi") << 600.0 << 4800 << 6600 << QList<int>{472, 472, 4327, 6127};
    // 0.787 x 1200 = 944.4; 9921 - 944.4 = 8976.6 is cut to 8976. Cutting the margin to 944 before
    // subtracting would give 8977.
    QTest::newRow("1200 dpi A4") << 1200.0 << 9921 << 14031 << QList<int>{944, 944, 8976, 13086};
    QTest::newRow("72 dpi") << 72.0 << 595 << 842 << QList<int>{56, 56, 538, 785};
}

void TestListPrinting::pageRectangle()
{
    QFETCH(double, dpi);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<int>, rect);
    const TListPageRect page = ListPageRect(dpi, dpi, width, height);
    QCOMPARE((QList<int>{page.left, page.top, page.right, page.bottom}), rect);
}

void TestListPrinting::printsOneJobWithinTheMargins_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("pages");
    // About 70 lines of 9 point fit between the margins of an A4 page.
    QTest::newRow("one page") << 40 << 1;
    // 110 lines exceed the roughly 70 of one page but not the 140 of two; 180 lies between 140 and
    // 210.
    QTest::newRow("two pages") << 110 << 2;
    QTest::newRow("three pages") << 180 << 3;
}

void TestListPrinting::printsOneJobWithinTheMargins()
{
    QFETCH(int, lineCount);
    QFETCH(int, pages);
    // A PDF left by an earlier row would otherwise be read if this print produced nothing.
    QFile::remove(Pdf());
    QStringList lines = NumberedLines(lineCount);
    // The long line goes in after "Zeile 005" and carries no number, so the expected sequence
    // remains 1 to lineCount.
    lines.insert(5, QString(300, QLatin1Char('W')));  // wraps rather than run past the margin
    form_->ShowList(QString::fromUtf8("Report Geräteeinstellungen NVX"), lines);
    TFileDialogScript script;
    script.AnswerFileName(Pdf());
    // Fixes the paper, since the expected page counts hold only for A4 and the default may differ.
    form_->ListPrinter().setPageSize(QPageSize(QPageSize::A4));

    form_->ButtonPrintClick();

    QCOMPARE(script.Shown().size(), 1);
    QCOMPARE(script.Shown()[0].kind, TFileDialogKind::Print);
    const TPdfPages pdf = ReadPdfPages(Pdf());
    QCOMPARE(pdf.pages, pages);
    QCOMPARE(pdf.title, QString::fromUtf8("Report Geräteeinstellungen NVX"));
    QList<int> expected;
    for (int i = 1; i <= lineCount; ++i)
        expected << i;
    QCOMPARE(PrintedNumbers(pdf), expected);

    // The margins count from the printable area's corner.
    const QRectF printable = form_->ListPrinter().pageRect(QPrinter::Point);
    const QRectF inside = printable.adjusted(MarginPoints, MarginPoints, -MarginPoints, -MarginPoints);
    for (int p = 0; p < pdf.pages; ++p) {
        const QRectF ink = InkBox(pdf.words[p]);
        const QString where = QStringLiteral("page %1: ink %2,%3 %4,%5 inside %6,%7 %8,%9")
                                  .arg(p + 1).arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())
                                  .arg(inside.left()).arg(inside.top()).arg(inside.right()).arg(inside.bottom());
        // The lower limit allows half a point for rounding; the upper one proves that the text
        // starts at the margin and not somewhere further in.
        QVERIFY2(ink.left() >= inside.left() - 0.5 && ink.left() < inside.left() + 3, qPrintable(where));
        // The wider 12 points leave room for the space between the top of a line and its letters.
        QVERIFY2(ink.top() >= inside.top() - 0.5 && ink.top() < inside.top() + 12, qPrintable(where));
        // Right and bottom have only an outer limit, because lines may be short and the last page
        // need not be full.
        QVERIFY2(ink.right() <= inside.right() + 0.5, qPrintable(where));
        QVERIFY2(ink.bottom() <= inside.bottom() + 0.5, qPrintable(where));
    }
    QVERIFY(!form_->PrintJobInProgress());
}

void TestListPrinting::cancelledDialogPrintsNothing()
{
    QFile::remove(Pdf());
    form_->ShowList("Liste", NumberedLines(3));
    TFileDialogScript script;
    script.AnswerCancel();
    form_->ButtonPrintClick();
    QCOMPARE(script.Shown().size(), 1);
    // Means something only because the file was removed at the start.
    QVERIFY(!QFile::exists(Pdf()));
}

void TestListPrinting::newListWhilePrintingIsRefused()
{
    QFile::remove(Pdf());
    // 150 lines need more than one page, so there is a gap between pages in which the timer can
    // fire.
    form_->ShowList("Erste Liste", NumberedLines(150));
    TFileDialogScript files;
    files.AnswerFileName(Pdf());
    TDialogScript messages;
    messages.Answer(mrOk);
    bool askedWhilePrinting = false;
    // Runs between two pages, when the window hands events on.
    QTimer::singleShot(0, form_, [this, &askedWhilePrinting] {
        // Has to be noted here, inside the running print; by the time ButtonPrintClick() returns
        // the job is over.
        askedWhilePrinting = form_->PrintJobInProgress();
        form_->ShowList("Zweite Liste", QStringList{"neu"});
    });

    form_->ButtonPrintClick();

    QVERIFY(askedWhilePrinting);
    QCOMPARE(messages.Shown().size(), 1);
    QCOMPARE(messages.Shown()[0].text, QString("Bitte warten. Die aktuelle Liste wird gerade gedruckt"));
    QCOMPARE(messages.Shown()[0].title, QString("Information"));
    QCOMPARE(messages.Shown()[0].type, mtInformation);
    QCOMPARE(messages.Shown()[0].buttonNames, QStringList{"OK"});
    // The refused call still changes the window title, while the text below stays that of the
    // first list.
    QCOMPARE(form_->windowTitle(), QString("Zweite Liste"));
    QVERIFY(form_->RichEdit1->toPlainText().startsWith("Zeile 001\nZeile 002"));
    QCOMPARE(ReadPdfPages(Pdf()).title, QString("Erste Liste"));
    // All lines arrive in the PDF, so the call in between did not cut the running job short.
    QCOMPARE(PrintedNumbers(ReadPdfPages(Pdf())).size(), 150);
}

QTEST_MAIN(TestListPrinting)
#include "tst_list_printing.moc"
