#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// JPEG decoding through libjpeg, so the pictures do not depend on which image
// plugins the Qt installation carries. Both return a null image for data that
// is not a complete, intact JPEG; a damaged picture is never shown half-grey.
QImage DecodeJpeg(const QByteArray& data);

// Reads and decodes a JPEG file; a path of the form ":/..." reads a Qt resource.
QImage LoadJpegFile(const QString& path);
