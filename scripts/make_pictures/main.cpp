// Writes the device front-panel pictures as JPEG files into the folder given
// on the command line (normally resources/pictures).
#include "panel_painter.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: make_pictures <output folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        err << "cannot create " << folder.path() << "\n";
        return 1;
    }
    for (const PanelLayout& layout : PanelLayouts()) {
        const QString path = folder.filePath(layout.fileName);
        if (!PaintPanel(layout).save(path, "JPG", 90)) {
            err << "cannot write " << path << "\n";
            return 1;
        }
        err << "wrote " << path << "\n";
    }
    return 0;
}
