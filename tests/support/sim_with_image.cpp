/*
 * Stores the image in a temporary file and starts the simulator on it; sim stays null when the
 * write falls short.
 */
#include "sim_with_image.h"

#include <QFile>

SimWithImage::SimWithImage(int model, const QByteArray& deviceImage, const QStringList& arguments)
    : image(deviceImage)
{
    QFile file(dir.filePath(QStringLiteral("eeprom.bin")));
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
        return;
    // Closing flushes the buffered bytes before the simulator opens the file.
    file.close();
    sim = std::make_unique<SimProcess>(QStringList{"--model", QString::number(model), "--eeprom", file.fileName()}
                                       + arguments);
}
