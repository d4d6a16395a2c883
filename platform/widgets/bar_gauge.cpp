/*
 * Draws a progress bar from a range, a value and two colours. The setters store a change and
 * schedule a repaint, and painting reads the stored state. Bar length and percentage both come
 * from Share, so they follow the same rounding.
 */
#include "platform/widgets/bar_gauge.h"

#include <QPainter>

#include <algorithm>

TCGauge::TCGauge(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background, so paintEvent must cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCGauge::SetRange(int minValue, int maxValue)
{
    if (maxValue < minValue)
        std::swap(minValue, maxValue);
    if (minValue == minValue_ && maxValue == maxValue_)
        return;
    minValue_ = minValue;
    maxValue_ = maxValue;
    // A narrower range can leave the old value outside it, and Share counts on a value within the
    // bounds.
    progress_ = std::clamp(progress_, minValue_, maxValue_);
    update();
}

void TCGauge::SetProgress(int value)
{
    value = std::clamp(value, minValue_, maxValue_);
    if (value == progress_)
        return;
    progress_ = value;
    update();
}

int TCGauge::Share(int scale) const
{
    const int span = maxValue_ - minValue_;
    if (span <= 0)
        return 0;
    // Multiplied before dividing, in 64 bits: 120 in 50..250 on a scale of 100 is 70 * 100 / 200 =
    // 35.
    return static_cast<int>((static_cast<long long>(progress_) - minValue_) * scale / span);
}

int TCGauge::PercentDone() const
{
    return Share(100);
}

void TCGauge::SetForeColor(TColor color)
{
    if (color == foreColor_)
        return;
    foreColor_ = color;
    update();
}

void TCGauge::SetBackColor(TColor color)
{
    if (color == backColor_)
        return;
    backColor_ = color;
    update();
}

QSize TCGauge::sizeHint() const
{
    return {100, fontMetrics().height() + 6};
}

void TCGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect();
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(ColorToQColor(backColor_));
    // The one-pixel outline extends past the rectangle's size, hence one less each way.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    const QRect inside = frame.adjusted(1, 1, -1, -1);
    const int filled = Share(inside.width());
    const QRect bar(inside.left(), inside.top(), filled, inside.height());
    painter.fillRect(bar, ColorToQColor(foreColor_));

    // The percentage reads black on the empty part and white on the bar.
    const QString text = QStringLiteral("%1%").arg(PercentDone());
    painter.setFont(font());
    painter.setClipRect(inside);
    painter.setPen(Qt::black);
    painter.drawText(inside, Qt::AlignCenter, text);
    // This clip replaces the former one, so white overwrites black only over the bar and a digit
    // on its edge shows both colours.
    painter.setClipRect(bar);
    painter.setPen(Qt::white);
    painter.drawText(inside, Qt::AlignCenter, text);
}
