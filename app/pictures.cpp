#include "pictures.h"

#include <QFileInfo>
#include <QImageReader>

namespace variorbe {

namespace {
PictureLoad failure(const QString& path, const QString& reason) {
    return {{}, QStringLiteral("Impossible de lire l'image « %1 » : %2.").arg(QDir::toNativeSeparators(path), reason)};
}
} // namespace

PictureLoad readPicture(const QDir& dir, const QString& bareName, QSize boxPixels) {
    const QString path = dir.absoluteFilePath(bareName);
    const QFileInfo info(path);
    if (!info.exists()) {
        return failure(path, QStringLiteral("le fichier est introuvable dans le dossier %1")
                                 .arg(QDir::toNativeSeparators(dir.absolutePath())));
    }
    if (!info.isFile()) {
        return failure(path, QStringLiteral("ce n'est pas un fichier"));
    }
    if (!info.isReadable()) {
        return failure(path, QStringLiteral("la lecture du fichier n'est pas permise"));
    }
    if (info.size() == 0) {
        return failure(path, QStringLiteral("le fichier est vide"));
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (boxPixels.isValid() && !boxPixels.isEmpty()) {
        reader.setScaledSize(boxPixels);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return failure(path, QStringLiteral("le contenu n'est pas une image lisible (%1)").arg(reader.errorString()));
    }
    return {std::move(image), {}};
}

PictureLoad Platform::loadPicture(const QString& bareName, QSize boxPixels) {
    return readPicture(QDir::current(), bareName, boxPixels);
}

} // namespace variorbe

#include "app.h"

namespace variorbe {

bool loadPictureInto(App& app, const QString& imageName, const QString& file) {
    Control& image = app[imageName];
    // 15 twips make a pixel; a box is never decoded larger than it is shown.
    const QSize box(qMax(1, qRound(image.width() / 15.0)), qMax(1, qRound(image.height() / 15.0)));
    PictureLoad loaded = app.platform().loadPicture(file, box);
    if (!loaded.ok()) {
        app.platform().showError(loaded.error);
        return false;
    }
    image.setPicture(loaded.image);
    return true;
}

} // namespace variorbe
