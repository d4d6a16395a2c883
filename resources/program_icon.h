#pragma once
#include <QPixmap>

// The program's icon: a transmitter's beam across a navy tile, drawn at the
// given size (32 x 32 in the about box).
QPixmap ProgramIcon(int size = 32);
