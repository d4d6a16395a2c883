/*
 * Paints one front panel from a PanelLayout, layer by layer from the mounting plate forward.
 * PaintPanel derives the terminal zones, shoulders and front plate from the housing rectangle,
 * while lamps, label and connector come from the layout in picture coordinates. The helpers share
 * one painter and set the pens, brushes and fonts they use, so their order matters for what covers
 * what. The LED windows and the texts around them are both placed from WindowAround, which keeps
 * them aligned when lamps move.
 */
#include "panel_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// The module's parts from top to bottom, in pixels of the housing.
constexpr int TerminalZoneHeight = 44;
constexpr int ShoulderHeight = 14;
constexpr int FrontInset = 8;

// The program lays a 13 x 13 white frame one pixel up-left of each 11 x 11
// lamp; the dark window reaches this far beyond the frames.
constexpr int LampSize = 11;
constexpr int WindowMargin = 3;

const QColor WindowColor(0x15, 0x17, 0x1A);
const QColor PrintColor(0x2A, 0x2D, 0x30);

QFont PanelFont(int pixelSize, bool bold = false)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Full hinting fits the strokes to the pixel grid, which matters for print only 7 or 8 pixels
    // high.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A lamp at (137, 142) gets a frame covering x 136 to 148 and y 141 to 153.
QRect FrameOf(QPoint lamp)
{
    return QRect(lamp - QPoint(1, 1), QSize(LampSize + 2, LampSize + 2));
}

// Uniting with the initial null rectangle yields just the first frame. Six lamps from (137, 142)
// at a pitch of 14 give frames from x 136 to 218 and so a window from 133 to 221. An empty list
// would still give a 6 x 6 rectangle at the origin, so callers must rule that out first.
QRect WindowAround(const QList<QPoint>& lamps)
{
    QRect frames;
    for (QPoint lamp : lamps)
        frames |= FrameOf(lamp);
    return frames.adjusted(-WindowMargin, -WindowMargin, WindowMargin, WindowMargin);
}

double LampCentreX(QPoint lamp)
{
    return lamp.x() + LampSize / 2.0;
}

QRect TopTerminalZone(const QRect& housing)
{
    return QRect(housing.left(), housing.top(), housing.width(), TerminalZoneHeight);
}

QRect BottomTerminalZone(const QRect& housing)
{
    // QRect's bottom() is the last row inside the rectangle, hence the + 1. A housing at y 22 with
    // height 306 ends at row 327, and its zone starts at 284.
    return QRect(housing.left(), housing.bottom() + 1 - TerminalZoneHeight, housing.width(), TerminalZoneHeight);
}

// What remains after a terminal zone and a shoulder, 44 + 14 = 58 pixels, is taken off at both
// ends. A housing from y 22 to 327 gets a plate from y 80 to 269.
QRect FrontPlate(const QRect& housing)
{
    const int edge = TerminalZoneHeight + ShoulderHeight;
    return housing.adjusted(FrontInset, edge, -FrontInset, -edge);
}

// Mounting plate behind the module.
void DrawBackdrop(QPainter& p)
{
    QLinearGradient plate(0, 0, 0, PictureHeight);
    plate.setColorAt(0, QColor(0xE6, 0xE9, 0xEC));
    plate.setColorAt(1, QColor(0xC8, 0xCD, 0xD2));
    p.fillRect(QRect(0, 0, PictureWidth, PictureHeight), plate);
}

// The top-hat rail the module clips onto, seen left and right of it.
void DrawDinRail(QPainter& p)
{
    const QRect rail(0, 146, PictureWidth, 58);
    QLinearGradient metal(0, rail.top(), 0, rail.bottom());
    metal.setColorAt(0, QColor(0xF2, 0xF3, 0xF4));
    metal.setColorAt(0.12, QColor(0xA9, 0xAE, 0xB3));
    metal.setColorAt(0.2, QColor(0xDA, 0xDD, 0xE0));
    metal.setColorAt(0.8, QColor(0xC4, 0xC8, 0xCC));
    metal.setColorAt(0.88, QColor(0x9A, 0x9F, 0xA4));
    metal.setColorAt(1, QColor(0xE8, 0xEA, 0xEC));
    p.fillRect(rail, metal);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6E, 0x73, 0x78));
    // Slots are 18 wide with gaps of 16. They run across the whole picture, and the housing
    // painted later hides those behind it.
    for (int x = 8; x < PictureWidth; x += 34)
        p.drawRoundedRect(QRectF(x, rail.center().y() - 3, 18, 7), 3.5, 3.5);
}

void DrawHousingShadow(QPainter& p, const QRect& housing)
{
    p.setPen(Qt::NoPen);
    // Six faint layers overlap. The outermost rim gets one layer, about 5 % black, while the area
    // under all six reaches about 29 %, which makes the edge fade out softly. The offset puts the
    // shadow to the lower right.
    for (int step = 6; step >= 1; --step) {
        p.setBrush(QColor(0, 0, 0, 14));
        p.drawRoundedRect(housing.translated(3, 4).adjusted(-step, -step, step, step), 8 + step, 8 + step);
    }
}

void DrawHousingBody(QPainter& p, const QRect& housing)
{
    QLinearGradient side(housing.left(), 0, housing.right(), 0);
    side.setColorAt(0, QColor(0xC2, 0xC6, 0xCA));
    side.setColorAt(0.08, QColor(0xDB, 0xDE, 0xE1));
    side.setColorAt(0.92, QColor(0xD3, 0xD6, 0xD9));
    side.setColorAt(1, QColor(0xB4, 0xB9, 0xBE));
    p.setPen(QPen(QColor(0x84, 0x89, 0x8E), 1));
    p.setBrush(side);
    // The half-pixel inset centres the one-pixel outline on pixels; on whole coordinates
    // antialiasing would smear it over two.
    p.drawRoundedRect(QRectF(housing).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// The sloped step between a terminal zone and the front plate, with vents.
void DrawShoulder(QPainter& p, const QRect& shoulder, bool above)
{
    QLinearGradient slope(0, shoulder.top(), 0, shoulder.bottom());
    // Both shoulders are lightest where they meet the front plate: the upper one brightens
    // downwards, the lower one darkens.
    slope.setColorAt(0, above ? QColor(0xB9, 0xBD, 0xC1) : QColor(0xCF, 0xD2, 0xD5));
    slope.setColorAt(1, above ? QColor(0xCF, 0xD2, 0xD5) : QColor(0xAC, 0xB1, 0xB6));
    // One pixel is left free on each side so that the housing's outline stays visible.
    p.fillRect(shoulder.adjusted(1, 0, -1, 0), slope);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6F, 0x74, 0x79));
    const int ventCount = (shoulder.width() - 24) / 14;
    // Each vent is 10 wide with a gap of 4, and the last gap does not count. A width of 274 gives
    // 250 / 14 = 17 vents spanning 17 * 14 - 4 = 234 pixels, which are then centred.
    const double start = shoulder.center().x() - (ventCount * 14 - 4) / 2.0;
    for (int i = 0; i < ventCount; ++i)
        p.drawRoundedRect(QRectF(start + 14 * i, shoulder.center().y() - 1.5, 10, 4), 2, 2);
}

void DrawScrew(QPainter& p, QPointF centre, double slotAngle)
{
    // The highlight sits up and left of the centre, so the head looks lit from there.
    QRadialGradient head(centre - QPointF(1.5, 1.5), 6);
    head.setColorAt(0, QColor(0xF4, 0xF4, 0xF2));
    head.setColorAt(0.7, QColor(0xA8, 0xAC, 0xAF));
    head.setColorAt(1, QColor(0x70, 0x74, 0x78));
    p.setPen(QPen(QColor(0x22, 0x24, 0x26), 1));
    p.setBrush(head);
    p.drawEllipse(centre, 5.5, 5.5);
    // The angle is in radians; `half` reaches from the centre to one end of the slot.
    const QPointF half(4.2 * std::cos(slotAngle), 4.2 * std::sin(slotAngle));
    p.setPen(QPen(QColor(0x3A, 0x3D, 0x40), 1.6));
    p.drawLine(centre - half, centre + half);
}

// A pluggable screw-terminal block; the wires enter on the module's outer edge.
void DrawTerminalBlock(QPainter& p, const QRect& zone, bool wiresFromTop)
{
    const QRect block = wiresFromTop ? zone.adjusted(6, 4, -6, -2) : zone.adjusted(6, 2, -6, -4);
    QLinearGradient body(0, block.top(), 0, block.bottom());
    body.setColorAt(0, QColor(0x4A, 0x4E, 0x52));
    body.setColorAt(1, QColor(0x2C, 0x2F, 0x32));
    p.setPen(QPen(QColor(0x1A, 0x1C, 0x1E), 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(block).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);

    const int count = (block.width() - 8) / 19;
    // The count is rounded down at 19 pixels per terminal, and the remainder is spread over the
    // pitch. A block 262 wide has 254 usable pixels, so 13 terminals at about 19.5 each fill it
    // evenly.
    const double pitch = double(block.width() - 8) / count;
    for (int i = 0; i < count; ++i) {
        const double left = block.left() + 4 + pitch * i;
        const double centreX = left + pitch / 2;
        // The two blocks mirror each other: the wire entry lies near the outer edge and the screw
        // towards the front plate.
        const double entryTop = wiresFromTop ? block.top() + 5 : block.bottom() - 14;
        const double screwY = wiresFromTop ? block.bottom() - 12 : block.top() + 12;
        p.setPen(QPen(QColor(0x5C, 0x60, 0x64), 1));
        p.setBrush(QColor(0x0C, 0x0D, 0x0E));
        p.drawRect(QRectF(centreX - 5, entryTop, 10, 9));
        // The slot angles look irregular but are fixed: (i * 7) % 5 runs 0, 2, 4, 1, 3 and
        // repeats, so repeated runs turn the screws alike.
        DrawScrew(p, QPointF(centreX, screwY), 0.6 + 0.37 * ((i * 7) % 5));
        if (i > 0) {
            p.setPen(QPen(QColor(0x1E, 0x20, 0x22), 1));
            p.drawLine(QPointF(left, block.top() + 3), QPointF(left, block.bottom() - 3));
        }
    }
}

void DrawFrontPlate(QPainter& p, const QRect& front, const QColor& accent)
{
    QLinearGradient face(0, front.top(), 0, front.bottom());
    face.setColorAt(0, QColor(0xE9, 0xEB, 0xED));
    face.setColorAt(1, QColor(0xD8, 0xDB, 0xDE));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(front, 3, 3);
    // Light edges at the top and left and dark ones at the bottom and right make the plate look
    // raised.
    p.setPen(QPen(QColor(0xF8, 0xF9, 0xFA), 1));
    p.drawLine(front.topLeft() + QPoint(2, 0), front.topRight() - QPoint(2, 0));
    p.drawLine(front.topLeft() + QPoint(0, 2), front.bottomLeft() - QPoint(0, 2));
    p.setPen(QPen(QColor(0x96, 0x9B, 0xA0), 1));
    p.drawLine(front.bottomLeft() + QPoint(2, 0), front.bottomRight() - QPoint(2, 0));
    p.drawLine(front.topRight() + QPoint(0, 2), front.bottomRight() - QPoint(0, 2));
    p.fillRect(QRect(front.left() + 1, front.top() + 1, front.width() - 2, 5), accent);
}

void DrawModelName(QPainter& p, const QRect& front, const PanelLayout& layout)
{
    p.setFont(PanelFont(16, true));
    p.setPen(layout.accent.darker(115));
    // With a point, drawText takes the y value as the text's baseline, not its top.
    p.drawText(QPoint(front.left() + 12, front.top() + 28), layout.modelName);
}

// Recessed dark window behind a row of lamps.
void DrawLedWindow(QPainter& p, const QList<QPoint>& lamps)
{
    if (lamps.isEmpty())
        return;
    const QRect window = WindowAround(lamps);
    const QRect bezel = window.adjusted(-1, -1, 1, 1);
    // The light fill is laid first, then the top and left edges are darkened, and the window
    // covers all but the one-pixel rim. Dark above and light below is the reverse of the front
    // plate's edges, so the window looks sunken.
    p.fillRect(bezel, QColor(0xF6, 0xF7, 0xF8));
    p.fillRect(QRect(bezel.topLeft(), QSize(bezel.width() - 1, 1)), QColor(0x80, 0x85, 0x8A));
    p.fillRect(QRect(bezel.topLeft(), QSize(1, bezel.height() - 1)), QColor(0x80, 0x85, 0x8A));
    p.fillRect(window, WindowColor);
}

void DrawChannelNumbers(QPainter& p, const QList<QPoint>& lamps)
{
    if (lamps.isEmpty())
        return;
    const QRect window = WindowAround(lamps);
    p.setFont(PanelFont(8));
    p.setPen(PrintColor);
    for (int i = 0; i < lamps.size(); ++i) {
        // Cells are 14 wide, the lamp pitch of the wide housings, so neighbouring numbers meet
        // without overlapping. Numbers follow the list order, starting at 1.
        const QRectF cell(LampCentreX(lamps[i]) - 7, window.bottom() + 3, 14, 10);
        p.drawText(cell, Qt::AlignHCenter | Qt::AlignTop, QString::number(i + 1));
    }
    p.setFont(PanelFont(7, true));
    p.drawText(QRectF(window.left() - 24, window.top(), 20, window.height()), Qt::AlignRight | Qt::AlignVCenter, "CH");
}

// Expects a non-empty list and prints exactly two labels, whatever its length. Both stand 4 pixels
// clear of the window; the right one needs + 5 because right() is the last column inside.
void DrawOutputLabelsBeside(QPainter& p, const QList<QPoint>& lamps)
{
    const QRect window = WindowAround(lamps);
    p.setFont(PanelFont(8, true));
    p.setPen(PrintColor);
    p.drawText(QRectF(window.left() - 34, window.top(), 30, window.height()), Qt::AlignRight | Qt::AlignVCenter, "OUT1");
    p.drawText(QRectF(window.right() + 5, window.top(), 30, window.height()), Qt::AlignLeft | Qt::AlignVCenter, "OUT2");
}

// Read from below, one label under each output lamp.
void DrawOutputLabelsBelow(QPainter& p, const QList<QPoint>& lamps)
{
    const QRect window = WindowAround(lamps);
    p.setFont(PanelFont(7, true));
    p.setPen(PrintColor);
    for (int i = 0; i < lamps.size(); ++i) {
        p.save();
        p.translate(LampCentreX(lamps[i]), window.bottom() + 3);
        // After this turn the local x axis points up the picture. The text box from -26 to 0
        // therefore hangs below the window, and right alignment pushes the end of the text up
        // against it. Saving and restoring keeps the turns from adding up.
        p.rotate(-90);
        p.drawText(QRectF(-26, -5, 26, 10), Qt::AlignRight | Qt::AlignVCenter, QString("OUT%1").arg(i + 1));
        p.restore();
    }
}

void DrawLabel(QPainter& p, const QRect& area, const QStringList& lines)
{
    p.setPen(QPen(QColor(0xA2, 0xA6, 0xAA), 1));
    p.setBrush(QColor(0xF8, 0xF8, 0xF3));
    p.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(PrintColor);
    for (int i = 0; i < lines.size(); ++i) {
        p.setFont(PanelFont(i == 0 ? 8 : 7, i == 0));
        // Baselines lie 14, 26, 38 and 50 pixels below the top, so four lines fit the 64-pixel
        // label and three the 46-pixel one.
        p.drawText(QPointF(area.left() + 6, area.top() + 14 + 12 * i), lines[i]);
    }
}

QPainterPath Trapezoid(QPointF centre, double topWidth, double bottomWidth, double height)
{
    QPainterPath path;
    path.moveTo(centre.x() - topWidth / 2, centre.y() - height / 2);
    path.lineTo(centre.x() + topWidth / 2, centre.y() - height / 2);
    path.lineTo(centre.x() + bottomWidth / 2, centre.y() + height / 2);
    path.lineTo(centre.x() - bottomWidth / 2, centre.y() + height / 2);
    path.closeSubpath();
    return path;
}

// A nine-pin D-sub socket with its two screw posts.
void DrawSerialConnector(QPainter& p, QPoint centre)
{
    const QPointF c(centre);
    p.setFont(PanelFont(7, true));
    p.setPen(PrintColor);
    p.drawText(QRectF(c.x() - 30, c.y() - 22, 60, 9), Qt::AlignHCenter | Qt::AlignBottom, "RS-232");

    for (double dx : { -28.0, 28.0 }) {
        p.setPen(QPen(QColor(0x55, 0x59, 0x5D), 1));
        p.setBrush(QColor(0xB5, 0xB9, 0xBD));
        p.drawEllipse(c + QPointF(dx, 0), 4.5, 4.5);
        p.setBrush(QColor(0x30, 0x33, 0x36));
        p.drawEllipse(c + QPointF(dx, 0), 1.8, 1.8);
    }
    QLinearGradient shell(0, c.y() - 10, 0, c.y() + 10);
    shell.setColorAt(0, QColor(0xDD, 0xE0, 0xE2));
    shell.setColorAt(1, QColor(0x8E, 0x93, 0x98));
    p.setPen(QPen(QColor(0x4E, 0x52, 0x56), 1));
    p.setBrush(shell);
    p.drawPath(Trapezoid(c, 42, 34, 20));
    p.setBrush(QColor(0x1C, 0x1E, 0x20));
    p.drawPath(Trapezoid(c, 33, 26, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0xA4, 0x4C));
    // Five contacts above four, both at a pitch of 5.5. The lower row starts half a pitch further
    // in, at -8.25 instead of -11, so its contacts sit between the upper ones.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(c.x() - 11 + 5.5 * i, c.y() - 2.5), 1.4, 1.4);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(c.x() - 8.25 + 5.5 * i, c.y() + 2.5), 1.4, 1.4);
}

} // namespace

QImage PaintPanel(const PanelLayout& layout)
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRect& housing = layout.housing;
    const QRect front = FrontPlate(housing);
    // The new image's pixels are uninitialised, so the backdrop, which fills the whole picture,
    // has to come first.
    DrawBackdrop(p);
    DrawDinRail(p);
    DrawHousingShadow(p, housing);
    DrawHousingBody(p, housing);
    DrawTerminalBlock(p, TopTerminalZone(housing), true);
    DrawTerminalBlock(p, BottomTerminalZone(housing), false);
    DrawShoulder(p, QRect(housing.left(), front.top() - ShoulderHeight, housing.width(), ShoulderHeight), true);
    DrawShoulder(p, QRect(housing.left(), front.bottom() + 1, housing.width(), ShoulderHeight), false);
    DrawFrontPlate(p, front, layout.accent);
    DrawModelName(p, front, layout);

    // The windows are drawn without antialiasing so their edges stay on the
    // pixel grid the program's lamps use.
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawLedWindow(p, layout.channelLamps);
    DrawLedWindow(p, layout.outputLamps);
    p.setRenderHint(QPainter::Antialiasing);
    DrawChannelNumbers(p, layout.channelLamps);
    // The label helpers do not check for an empty list themselves; without this test, panels
    // without outputs would get stray labels near the picture's corner.
    if (!layout.outputLamps.isEmpty()) {
        if (layout.outputLabelsVertical)
            DrawOutputLabelsBelow(p, layout.outputLamps);
        else
            DrawOutputLabelsBeside(p, layout.outputLamps);
    }
    DrawLabel(p, layout.labelArea, layout.labelLines);
    DrawSerialConnector(p, layout.serialConnector);
    return image;
}
