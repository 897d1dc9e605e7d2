// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawingtool.h"

#include <QGuiApplication>

#include <cstdio>

namespace variorbe::pictures {

// Runs a command-line program that draws pictures into the folder named by its one argument. The
// caller's `draw` saves each image through a PictureFolder, which reports a failed write,
// remembers it and lets the rest go on.
PictureFolder::PictureFolder(const QDir& dir, const char* tool, int quality)
    : dir_(dir), tool_(tool), quality_(quality) {}

void PictureFolder::save(const QImage& image, const QString& fileName) {
    const QString path = dir_.filePath(fileName);
    if (!image.save(path, nullptr, quality_)) {
        std::fprintf(stderr, "%s : impossible d'écrire %s\n", tool_, qPrintable(path));
        allSaved_ = false;
    }
}

int runDrawingTool(int& argc, char* argv[], const char* tool, int quality,
                   const std::function<void(PictureFolder&)>& draw) {
    // Painting, and text above all, wants a GUI application; the build machine may have no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built before the arguments are counted, since Qt takes its own options out of argc and argv.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s DOSSIER\n", tool);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "%s : impossible de créer %s\n", tool, argv[1]);
        return 1;
    }
    PictureFolder folder(dir, tool, quality);
    draw(folder);
    // A single failed picture is enough for a non-zero exit code, so a build can notice it.
    return folder.allSaved() ? 0 : 1;
}

} // namespace variorbe::pictures
