/*
 * Maps a device model code to its display name; a code outside the table, ModelNone included,
 * gives a null QString.
 */
#include "device/model_names.h"

#include "device/trqmodule.h"

QString ModelName(int code)
{
    switch (code) {
    case ModelNvx6000: return QStringLiteral("NVX-6000");
    case ModelNvx8000: return QStringLiteral("NVX-8000");
    case ModelNvx2000: return QStringLiteral("NVX-2000");
    case ModelNvx4000: return QStringLiteral("NVX-4000");
    case ModelNvx3000: return QStringLiteral("NVX-3000");
    default: return QString();
    }
}
