/*
 * Paints a beam between two square housings above a two-coloured word mark. PaintLogo maps the
 * fixed canvas into the caller's area and then runs the four drawing helpers, whose coordinates
 * are all canvas units and so never depend on the target size. The helpers share the painter and
 * set their own pens and brushes. The widget only passes its whole rectangle to PaintLogo.
 */
#include "resources/logo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace {

constexpr double CanvasWidth = 400;
constexpr double CanvasHeight = 350;

const QColor Navy(0x1B, 0x33, 0x55);
const QColor BeamRed(0xD7, 0x26, 0x1E);
const QColor BeamAmber(0xF5, 0x9E, 0x0B);

constexpr QPointF Emitter(78, 120);
constexpr QPointF Receiver(322, 120);

QFont LogoFont(int pixelSize, bool bold)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void DrawHousing(QPainter& p, QPointF centre)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Navy);
    p.drawRoundedRect(QRectF(centre.x() - 24, centre.y() - 24, 48, 48), 9, 9);
}

void DrawTransmitter(QPainter& p)
{
    DrawHousing(p, Emitter);
    // DrawHousing leaves the painter without a pen, so the lens gets no outline.
    QRadialGradient lens(Emitter, 13);
    lens.setColorAt(0, QColor(0xFF, 0xF3, 0xD6));
    lens.setColorAt(0.45, BeamAmber);
    lens.setColorAt(1, BeamRed);
    p.setBrush(lens);
    p.drawEllipse(Emitter, 13, 13);
}

void DrawReceiver(QPainter& p)
{
    DrawHousing(p, Receiver);
    p.setBrush(QColor(0x0C, 0x18, 0x2A));
    p.drawEllipse(Receiver, 13, 13);
    p.setPen(QPen(BeamAmber, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc runs from 110 to 250 degrees, the left side, which faces the beam.
    p.drawArc(QRectF(Receiver.x() - 8, Receiver.y() - 8, 16, 16), 110 * 16, 140 * 16);
}

// The beam widens a little on its way, brightest at the transmitter.
void DrawBeam(QPainter& p)
{
    QPainterPath cone;
    cone.moveTo(Emitter + QPointF(14, -6));
    cone.lineTo(Receiver + QPointF(-14, -11));
    cone.lineTo(Receiver + QPointF(-14, 11));
    cone.lineTo(Emitter + QPointF(14, 6));
    cone.closeSubpath();
    QLinearGradient glow(Emitter, Receiver);
    glow.setColorAt(0, BeamAmber);
    glow.setColorAt(1, QColor(BeamRed.red(), BeamRed.green(), BeamRed.blue(), 150));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawPath(cone);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(Emitter + QPointF(16, 0), Receiver + QPointF(-16, 0));
}

void DrawWordMark(QPainter& p)
{
    const QRectF line(0, 170, CanvasWidth, 80);
    p.setFont(LogoFont(72, true));
    const QFontMetricsF metrics(p.font());
    // Centring uses the measured width, so it still holds if another font is substituted.
    const double left = (CanvasWidth - metrics.horizontalAdvance("ZazERA")) / 2;
    const double baseline = line.top() + metrics.ascent();
    p.setPen(Navy);
    p.drawText(QPointF(left, baseline), "Zaz");
    p.setPen(BeamRed);
    p.drawText(QPointF(left + metrics.horizontalAdvance("Zaz"), baseline), "ERA");
    p.fillRect(QRectF(left, baseline + 14, metrics.horizontalAdvance("ZazERA"), 3), Navy);
}

} // namespace

void PaintLogo(QPainter& painter, const QRectF& area)
{
    // The tighter side decides: a 200 x 100 area gives min(0.5, 0.286), so the height limits the
    // logo.
    const double scale = std::min(area.width() / CanvasWidth, area.height() / CanvasHeight);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Points pass through these steps in reverse: canvas centre to the origin, scaling, then to
    // the area's centre.
    painter.translate(area.center());
    painter.scale(scale, scale);
    painter.translate(-CanvasWidth / 2, -CanvasHeight / 2);
    // The beam comes first so that the housings cover its ends: it starts at x = 92, while the
    // left housing reaches 102.
    DrawBeam(painter);
    DrawTransmitter(painter);
    DrawReceiver(painter);
    DrawWordMark(painter);
    painter.restore();
}

TLogoImage::TLogoImage(QWidget* parent)
    : QWidget(parent)
{
}

void TLogoImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintLogo(painter, rect());
}
