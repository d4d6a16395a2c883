#pragma once
#include "panel_layouts.h"

#include <QImage>

// The pictures are 400 x 350 pixels: the program's picture area.
constexpr int PictureWidth = 400;
constexpr int PictureHeight = 350;

QImage PaintPanel(const PanelLayout& layout);
