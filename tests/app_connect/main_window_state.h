#pragma once
#include "lamp_colours.h"

#include <QList>
#include <QString>

// What the main window shows, read from its controls, and the checks of its
// two settled states. The checks return a list of what differs (empty when
// all is as expected), so a failing test says what was wrong.

// The picture in the picture area: 0 the logo, 1..5 a device picture, -1 no
// picture or more than one.
int ShownPicture();

// Indices of the lamp shapes (0..9) and frames (10..19) that are visible.
QList<int> VisibleShapes();
// The lamps and frames that the picture of this model has.
QList<int> ShapesOfModel(int model);

using LampColour::Green;
using LampColour::Grey;
using LampColour::Red;
using LampColour::Yellow;

// Fill colours of lamps 0..9; the tests hold them to literal tables.
QList<unsigned> LampColours();
// The frames keep their white fill whatever the device reports.
bool FramesWhite();

// No device: idle look and record values of a connection that has ended.
QString IdleMismatches();
// Accepted device of this model with this channel count, polling.
QString ConnectedMismatches(int model, int channelCount);

// Status-bar text of the connection panel for the state and language.
QString ConnectionText(bool connected, int language, int comport = 1);
