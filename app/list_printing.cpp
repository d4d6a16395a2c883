/*
 * Draws text lines with one painter, moving a running y down the page and starting a new page when
 * the next row would cross the bottom margin. LayOut first breaks each line into rows, so a page
 * break can fall inside a wrapped line.
 */
#include "app/list_printing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <cmath>

namespace {

constexpr double MarginInches = 0.787;

// Lays one list line out at the width of the page; an empty line still
// takes the height of one.
QList<QTextLine> LayOut(QTextLayout& layout, qreal width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<QTextLine> rows;
    layout.beginLayout();
    // createLine returns an invalid line once the text is used up, which ends the loop.
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(width);
        row.setPosition(QPointF(0, 0));  // placed row by row when drawn
        rows.append(row);
    }
    layout.endLayout();
    return rows;
}

}  // namespace

TListPageRect ListPageRect(double dpiX, double dpiY, int pageWidth, int pageHeight)
{
    // At 600 dpi the margin is 472.2 pixels, so left is 472; on a page 4960 wide, right is 4487.8,
    // cut to 4487.
    return {static_cast<int>(std::trunc(MarginInches * dpiX)), static_cast<int>(std::trunc(MarginInches * dpiY)),
            static_cast<int>(std::trunc(pageWidth - MarginInches * dpiX)),
            static_cast<int>(std::trunc(pageHeight - MarginInches * dpiY))};
}

bool PrintListLines(QPrinter& printer, const QStringList& lines, const QFont& font,
                    const std::function<void()>& betweenPages)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const TListPageRect page = ListPageRect(printer.logicalDpiX(), printer.logicalDpiY(), printer.width(),
                                            printer.height());
    const QRectF area(QPointF(page.left, page.top), QPointF(page.right, page.bottom));
    // Bound to the printer, so that point sizes and line spacing are measured at its resolution
    // and not the screen's.
    const QFont printFont(font, &printer);
    painter.setFont(printFont);
    painter.setClipRect(area);
    const qreal lineSpacing = QFontMetricsF(printFont, &printer).lineSpacing();

    qreal y = area.top();
    for (const QString& line : lines) {
        QTextLayout layout(line, printFont, &printer);
        const QList<QTextLine> rows = LayOut(layout, area.width());
        const int rowCount = std::max<int>(1, static_cast<int>(rows.size()));
        for (int r = 0; r < rowCount; ++r) {
            // The second condition lets a row be drawn at the top even if the area is lower than
            // one row; without it such a row would add a needless page.
            if (y + lineSpacing > area.bottom() && y > area.top()) {
                if (!printer.newPage())
                    return false;
                if (betweenPages)
                    betweenPages();
                y = area.top();
            }
            if (r < rows.size())
                rows[r].draw(&painter, QPointF(area.left(), y));
            y += lineSpacing;
        }
    }
    // The painter must end first, as that finishes the job; only then does the printer's state
    // tell how it went.
    return painter.end() && printer.printerState() != QPrinter::Error;
}
