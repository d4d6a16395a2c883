#pragma once
#include <QByteArray>
#include <QString>

// The Windows-1252 code page, in which the program's files and texts are
// kept (INI file, setup files, saved lists). Every one of the 256 bytes has
// a character, the five bytes the code page leaves unassigned decoding to
// the C1 control of the same number as Windows does, so decoding and
// encoding again gives the same bytes back.
QString DecodeWindows1252(const QByteArray& bytes);

// Characters outside the code page become '?' (the system's default
// character); `lossless`, when given, tells whether none did.
QByteArray EncodeWindows1252(const QString& text, bool* lossless = nullptr);
