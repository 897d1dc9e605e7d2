#include "pictures.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstring>

namespace variorbe {

namespace {

// Decoding time and memory grow with the size a picture declares, whatever the
// size it is shown at: a file declaring more is refused before it is decoded.
constexpr qint64 kMaxPixels = 40'000'000;

PictureLoad failure(const QString& path, const QString& reason) {
    return {{},
            QStringLiteral("Impossible de lire l'image « %1 » : %2.")
                .arg(QDir::toNativeSeparators(path), reason)};
}

QString decoderReason(const QImageReader& reader) {
    switch (reader.error()) {
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("le contenu n'est pas une image lisible (format inconnu)");
    case QImageReader::InvalidDataError:
        return QStringLiteral("le contenu n'est pas une image lisible (données abîmées)");
    default:
        return QStringLiteral("le contenu n'est pas une image lisible (décodage impossible)");
    }
}

// True when the markers of a JPEG lead to its end-of-image marker. A file cut
// short decodes without any error, its missing rows grey: it is refused instead,
// so that the message names the file to replace rather than showing half a slide.
bool jpegReachesItsEnd(const uchar* d, qsizetype n) {
    qsizetype i = 2; // after the start-of-image marker
    while (i < n) {
        // Bytes between segments are skipped, as the decoder does.
        const void* ff = std::memchr(d + i, 0xFF, std::size_t(n - i));
        if (ff == nullptr) {
            return false;
        }
        i = static_cast<const uchar*>(ff) - d;
        while (i < n && d[i] == 0xFF) {
            ++i;
        }
        if (i >= n) {
            return false;
        }
        const uchar marker = d[i++];
        if (marker == 0xD9) {
            return true;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue; // markers without a length
        }
        if (i + 2 > n) {
            return false;
        }
        i += (qsizetype(d[i]) << 8) | d[i + 1];
        if (marker != 0xDA) {
            continue;
        }
        // After a start-of-scan header come the coded pixels, up to the next true marker.
        for (;;) {
            if (i >= n) {
                return false;
            }
            const void* next = std::memchr(d + i, 0xFF, std::size_t(n - i));
            if (next == nullptr) {
                return false;
            }
            i = static_cast<const uchar*>(next) - d;
            if (i + 1 >= n) {
                return false;
            }
            const uchar after = d[i + 1];
            if (after == 0x00 || (after >= 0xD0 && after <= 0xD7)) {
                i += 2; // a stuffed byte or a restart marker: still pixels
            } else if (after == 0xFF) {
                i += 1;
            } else {
                break;
            }
        }
    }
    return false;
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return failure(path, file.error() == QFileDevice::PermissionsError
                                 ? QStringLiteral("la lecture du fichier n'est pas permise")
                                 : QStringLiteral("le fichier ne peut pas être ouvert"));
    }
    // Mapped rather than copied: the bytes are walked once, then decoded in place.
    const qint64 size = file.size();
    const uchar* mapped = file.map(0, size);
    QByteArray bytes = mapped != nullptr
                           ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size)
                           : file.readAll();
    if (bytes.size() != size) {
        return failure(path, QStringLiteral("le fichier ne peut pas être lu en entier"));
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    if (declared.isValid() && qint64(declared.width()) * declared.height() > kMaxPixels) {
        return failure(
            path, QStringLiteral("l'image est trop grande (%1 x %2 pixels, au plus %3 millions de pixels)")
                      .arg(declared.width())
                      .arg(declared.height())
                      .arg(kMaxPixels / 1'000'000));
    }
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    if (reader.format() == "jpeg" && !jpegReachesItsEnd(data, bytes.size())) {
        return failure(path,
                       QStringLiteral("le fichier JPEG est incomplet, il s'arrête avant la fin de l'image"));
    }
    if (boxPixels.isValid() && !boxPixels.isEmpty()) {
        reader.setScaledSize(boxPixels);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return failure(path, decoderReason(reader));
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
    image.setPicture(loaded.image, file);
    return true;
}

} // namespace variorbe
