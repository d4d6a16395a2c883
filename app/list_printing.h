#pragma once
#include <QStringList>
#include <functional>

class QFont;
class QPrinter;

// The rectangle a printed list fills, in printer pixels from the origin of
// the printable area: 0.787 inch (20 mm) in from every side, each edge cut
// towards zero after the arithmetic.
struct TListPageRect {
    int left;
    int top;
    int right;
    int bottom;
};
TListPageRect ListPageRect(double dpiX, double dpiY, int pageWidth, int pageHeight);

// Prints the lines inside that rectangle in the font, page after page, as
// one job under the printer's document name; an over-long line wraps. Between
// two pages betweenPages runs (the window keeps handling events there).
// False when the printer could not start or failed.
bool PrintListLines(QPrinter& printer, const QStringList& lines, const QFont& font,
                    const std::function<void()>& betweenPages);
