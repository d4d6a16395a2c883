#include "platform/whole_file.h"

#include <QSaveFile>

bool ReplaceFileContents(const QString& fileName, const QByteArray& content, QString* errorText)
{
    QSaveFile file(fileName);
    // No direct-write fallback: where no temporary file can be made beside
    // it, the old file must not be overwritten in place either.
    file.setDirectWriteFallback(false);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
    if (!written && errorText)
        *errorText = file.errorString();
    return written;
}
