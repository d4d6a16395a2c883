#include "platform/widgets/shape.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Fills the pixels whose centres lie inside the ellipse of `box`, row by row.
// Qt's own aliased ellipse is lopsided at lamp sizes (a blank top row, a full
// bottom one); this one is symmetric and touches all four sides.
void FillDisk(QPainter& painter, const QRect& box)
{
    const double rx = box.width() / 2.0;
    const double ry = box.height() / 2.0;
    for (int row = 0; row < box.height(); ++row) {
        const double dy = (row + 0.5 - ry) / ry;
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        const int first = int(std::ceil(rx - half - 0.5));
        const int last = int(std::floor(rx + half - 0.5));
        if (last >= first)
            painter.drawRect(QRect(box.left() + first, box.top() + row, last - first + 1, 1));
    }
}

} // namespace

TShape::TShape(QWidget* parent)
    : QWidget(parent)
{
    // Clicks belong to whatever lies beneath, as with the old graphic control.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::SetShape(TShapeType shape)
{
    if (shape == shape_)
        return;
    shape_ = shape;
    update();
}

void TShape::SetBrushColor(TColor color)
{
    if (color == brushColor_)
        return;
    brushColor_ = color;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // No antialiasing: the lamps are a few pixels wide and must show their
    // colour pure, with hard edges on the white frame.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorToQColor(brushColor_));
    if (shape_ == stCircle)
        FillDisk(painter, rect());
    else
        painter.drawRect(rect());
}
