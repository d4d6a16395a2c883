/*
 * Paints the icon in a 32-unit square scaled to the requested size, so a size of 64 doubles every
 * measure.
 */
#include "resources/program_icon.h"

#include <QPainter>

QPixmap ProgramIcon(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined; clearing it keeps the corners outside the tile
    // transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1B, 0x33, 0x55));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    painter.setPen(QPen(QColor(0xD7, 0x26, 0x1E), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(9, 16), QPointF(24, 16));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF5, 0x9E, 0x0B));
    painter.drawEllipse(QPointF(8, 16), 4, 4);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(24, 11, 3, 10));
    return pixmap;
}
