#pragma once
#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// What one front-panel picture shows. The lamp positions are the top-left
// corners of the program's 11 x 11 lamps; each picture puts its dark LED
// windows exactly there, so the lamps the program lays on top look built in.
struct PanelLayout {
    QString fileName;
    QString modelName;
    QRect housing;                // whole module, terminal blocks included
    QColor accent;                // model colour of the stripe and the name
    QList<QPoint> channelLamps;
    QList<QPoint> outputLamps;
    bool outputLabelsVertical;    // when the output lamps sit too close for "OUT1" side by side
    QRect labelArea;
    QStringList labelLines;
    QPoint serialConnector;       // centre of the RS-232 socket
};

QList<PanelLayout> PanelLayouts();
