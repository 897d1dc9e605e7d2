// Draws the teaching pictures that the program opens by bare name.
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool save(const QImage& image, const QDir& dir, const QString& name) {
    if (!image.save(dir.filePath(name), "JPG", 90)) {
        std::fprintf(stderr, "draw_pictures : impossible d'écrire %s\n", qPrintable(dir.filePath(name)));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage : draw_pictures DOSSIER\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "draw_pictures : impossible de créer %s\n", argv[1]);
        return 1;
    }
    using namespace variorbe::pictures;
    bool ok = save(drawOrientationChanges(), dir, QStringLiteral("oriaxe.jpg"));
    int number = 1;
    for (bool inFuture : {false, true}) {
        for (Season season : kSeasons) {
            ok = save(drawSeasonSlide(inFuture, season), dir, QStringLiteral("prec%1.jpg").arg(number++)) &&
                 ok;
        }
    }
    ok = save(drawObliquity(20), dir, QStringLiteral("oblic20.jpg")) && ok;
    ok = save(drawObliquity(25), dir, QStringLiteral("oblic25.jpg")) && ok;
    return ok ? 0 : 1;
}
