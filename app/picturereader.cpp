// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturereader.h"

#include <QBuffer>
#include <QImageReader>
#include <QStringList>
#include <QThread>

#include <cstring>

namespace variorbe {

namespace {

// Decoding time and memory grow with the size a picture declares, whatever the
// size it is shown at: a file declaring more is refused before it is decoded.
constexpr qint64 kMaxPixels = 40'000'000;
// A photograph has up to about ten scans; a few dozen is already far beyond.
constexpr int kMaxScans = 40;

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

const QString kCutShort =
    QStringLiteral("le fichier JPEG est incomplet, il s'arrête avant la fin de l'image");

enum class JpegWalk { Whole, Cut, TooManyScans };

// Follows the markers of a JPEG to its end-of-image marker. A file cut short
// decodes into a picture whose missing rows are grey, with at most a warning:
// it is refused, so that the message names the file to replace rather than
// showing half a slide.
// Each scan is a pass of the decoder over the whole picture: a file of many
// tiny scans would hold the program for minutes, so they are counted first.
JpegWalk walkJpeg(const uchar* d, qsizetype n) {
    int scans = 0;
    qsizetype i = 2; // after the start-of-image marker
    while (i < n) {
        // Bytes between segments are skipped, as the decoder does.
        const void* ff = std::memchr(d + i, 0xFF, std::size_t(n - i));
        if (ff == nullptr) {
            return JpegWalk::Cut;
        }
        i = static_cast<const uchar*>(ff) - d;
        while (i < n && d[i] == 0xFF) {
            ++i;
        }
        if (i >= n) {
            return JpegWalk::Cut;
        }
        const uchar marker = d[i++];
        if (marker == 0xD9) {
            return JpegWalk::Whole;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue; // markers without a length
        }
        if (i + 2 > n) {
            return JpegWalk::Cut;
        }
        i += (qsizetype(d[i]) << 8) | d[i + 1];
        if (marker != 0xDA) {
            continue;
        }
        if (++scans > kMaxScans) {
            return JpegWalk::TooManyScans;
        }
        // After a start-of-scan header come the coded pixels, up to the next true marker.
        for (;;) {
            if (i >= n) {
                return JpegWalk::Cut;
            }
            const void* next = std::memchr(d + i, 0xFF, std::size_t(n - i));
            if (next == nullptr) {
                return JpegWalk::Cut;
            }
            i = static_cast<const uchar*>(next) - d;
            if (i + 1 >= n) {
                return JpegWalk::Cut;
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
    return JpegWalk::Cut;
}

// Qt's JPEG plugin reports a stream cut short or corrupt only as a warning of
// its logging category, and still returns a picture with grey or garbled rows.
// While one picture is decoded, those warnings are caught and become the reason
// to refuse it; any other message goes on to the handler installed before.
class JpegWarnings {
  public:
    JpegWarnings() : thread_(QThread::currentThread()) {
        active_ = this;
        previous_ = qInstallMessageHandler(&JpegWarnings::handle);
    }
    ~JpegWarnings() {
        qInstallMessageHandler(previous_);
        active_ = nullptr;
    }
    JpegWarnings(const JpegWarnings&) = delete;
    JpegWarnings& operator=(const JpegWarnings&) = delete;

    // The French reason for the first fault the decoder reported, or empty.
    QString reason() const {
        for (const QString& m : caught_) {
            if (m.contains(QLatin1String("premature end"), Qt::CaseInsensitive)) {
                return kCutShort;
            }
            if (m.startsWith(QLatin1String("Corrupt JPEG data"))) {
                return QStringLiteral("le fichier JPEG est endommagé, ses données sont incohérentes");
            }
        }
        return {};
    }

  private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        JpegWarnings* self = active_;
        if (self != nullptr && type == QtWarningMsg && context.category != nullptr &&
            qstrcmp(context.category, "qt.gui.imageio.jpeg") == 0 &&
            QThread::currentThread() == self->thread_) {
            self->caught_ << message;
            return;
        }
        if (previous_ != nullptr) {
            previous_(type, context, message);
        }
    }

    static inline JpegWarnings* active_ = nullptr;
    static inline QtMessageHandler previous_ = nullptr;
    QThread* thread_;
    QStringList caught_;
};

} // namespace

PictureLoad readPicture(const QDir& dir, const QString& bareName, QSize boxPixels) {
    PictureFile file(dir.absoluteFilePath(bareName));
    return readPicture(file, boxPixels);
}

PictureLoad readPicture(PictureFile& file, QSize boxPixels) {
    const QString& path = file.path();
    QByteArray bytes = file.readAll();
    if (!file.error().isEmpty()) {
        return failure(path, file.error());
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const JpegWarnings warnings;
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    if (declared.isValid() && qint64(declared.width()) * declared.height() > kMaxPixels) {
        return failure(
            path, QStringLiteral("l'image est trop grande (%1 x %2 pixels, au plus %3 millions de pixels)")
                      .arg(declared.width())
                      .arg(declared.height())
                      .arg(kMaxPixels / 1'000'000));
    }
    const JpegWalk walk = reader.format() == "jpeg"
                              ? walkJpeg(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size())
                              : JpegWalk::Whole;
    if (walk == JpegWalk::TooManyScans) {
        return failure(path, QStringLiteral("le fichier JPEG compte trop de passes de décodage (plus de %1) "
                                            "pour une photographie")
                                 .arg(kMaxScans));
    }
    if (boxPixels.isValid() && !boxPixels.isEmpty()) {
        reader.setScaledSize(boxPixels);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return failure(path, decoderReason(reader));
    }
    // The decoder's own report says best what is wrong; the walk covers a cut
    // it did not report.
    if (const QString reason = warnings.reason(); !reason.isEmpty()) {
        return failure(path, reason);
    }
    if (walk == JpegWalk::Cut) {
        return failure(path, kCutShort);
    }
    return {std::move(image), {}};
}

PictureLoad Platform::loadPicture(const QString& bareName, QSize boxPixels) {
    return readPicture(QDir::current(), bareName, boxPixels);
}

} // namespace variorbe
