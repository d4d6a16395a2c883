#pragma once
#include <QImage>
#include <QString>

// Front-panel pictures of the device models, 400 x 350 pixels each, by model
// code: 1 NVX-6000, 2 NVX-8000, 3 NVX-2000, 4 NVX-4000, 5 NVX-3000. Each has
// dark LED windows exactly where the main window lays its lamps.
constexpr int FirstPictureModel = 1;
constexpr int LastPictureModel = 5;

// The decoded picture; a null image for any other code.
QImage DevicePicture(int modelCode);

// The picture's Qt resource path (":/pictures/..."); empty for any other code.
QString DevicePicturePath(int modelCode);
