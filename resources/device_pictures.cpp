#include "resources/device_pictures.h"

#include "platform/widgets/jpeg_image.h"

#include <array>

// A static library's resources are registered only on request; the macro
// must be used outside any namespace.
static void RegisterPictureResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    Q_UNUSED(registered);
}

QString DevicePicturePath(int modelCode)
{
    static const std::array<const char*, LastPictureModel> files = {
        "nvx6000.jpg", "nvx8000.jpg", "nvx2000.jpg", "nvx4000.jpg", "nvx3000.jpg",
    };
    if (modelCode < FirstPictureModel || modelCode > LastPictureModel)
        return {};
    RegisterPictureResources();
    return QStringLiteral(":/pictures/") + QLatin1String(files[modelCode - FirstPictureModel]);
}

QImage DevicePicture(int modelCode)
{
    const QString path = DevicePicturePath(modelCode);
    return path.isEmpty() ? QImage() : LoadJpegFile(path);
}
