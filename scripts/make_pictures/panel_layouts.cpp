#include "panel_layouts.h"

namespace {

// Channel lamps in one row at a fixed pitch, as the program places them.
QList<QPoint> LampRow(int firstLeft, int pitch, int top, int count)
{
    QList<QPoint> lamps;
    for (int i = 0; i < count; ++i)
        lamps.append(QPoint(firstLeft + pitch * i, top));
    return lamps;
}

// The wide housing of the NVX-6000 and NVX-8000, channel row below the outputs.
PanelLayout WideWithOutputs(const QString& file, const QString& name, int channels, QColor accent)
{
    return { file, name, QRect(78, 22, 274, 306), accent,
        LampRow(137, 14, 142, channels), { QPoint(277, 115), QPoint(295, 115) }, false,
        QRect(98, 184, 150, 64),
        { "Optical sensor multiplexer", QString("%1 channels, 2 outputs").arg(channels),
            "24 V DC  /  max. 4 W", "IP20  /  -20...+55 \u00B0C" },
        QPoint(301, 214) };
}

// The housing of the NVX-4000 and NVX-3000: eight channel lamps, no outputs.
PanelLayout WideChannelsOnly(const QString& file, const QString& name, QColor accent)
{
    return { file, name, QRect(118, 22, 264, 306), accent,
        LampRow(192, 14, 120, 8), {}, false,
        QRect(136, 176, 150, 64),
        { "Optical sensor multiplexer", "8 channels, pulse control", "24 V DC  /  max. 4 W",
            "IP20  /  -20...+55 \u00B0C" },
        QPoint(334, 207) };
}

// The narrow two-channel NVX-2000.
PanelLayout NarrowTwoChannel()
{
    return { "nvx2000.jpg", "NVX-2000", QRect(138, 22, 164, 306), QColor(0x2E, 0x7D, 0x4F),
        { QPoint(186, 125), QPoint(201, 125) }, { QPoint(222, 125), QPoint(237, 125) }, true,
        QRect(152, 178, 136, 46),
        { "Optical sensor multiplexer", "2 channels, 2 outputs", "24 V DC  /  max. 2 W" },
        QPoint(220, 250) };
}

} // namespace

QList<PanelLayout> PanelLayouts()
{
    return {
        WideWithOutputs("nvx6000.jpg", "NVX-6000", 6, QColor(0x1F, 0x5A, 0x96)),
        WideWithOutputs("nvx8000.jpg", "NVX-8000", 8, QColor(0x14, 0x3E, 0x6E)),
        NarrowTwoChannel(),
        WideChannelsOnly("nvx4000.jpg", "NVX-4000", QColor(0xC2, 0x5E, 0x12)),
        WideChannelsOnly("nvx3000.jpg", "NVX-3000", QColor(0x5E, 0x3C, 0x8C)),
    };
}
