#pragma once
#include <QByteArray>
#include <QString>

// Writes the whole content to a temporary file beside fileName and replaces
// the old file only once every byte is on disk, so a failed write leaves the
// old file as it was. errorText, when given, says why a write failed.
bool ReplaceFileContents(const QString& fileName, const QByteArray& content, QString* errorText = nullptr);
