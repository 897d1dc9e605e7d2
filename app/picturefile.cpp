// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturefile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace variorbe {

namespace {

// Takes errno as a parameter, so the caller must pass it before another system call can change it.
// ENOTDIR, where a part of the path is not a folder, counts as not found too.
QString openingError(int error, const QString& path) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("le fichier est introuvable dans le dossier %1")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    case EACCES:
    case EPERM:
        return QStringLiteral("la lecture du fichier n'est pas permise");
    default:
        return QStringLiteral("le fichier ne peut pas être ouvert");
    }
}

} // namespace

PictureFile::PictureFile(const QString& path) : path_(path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        error_ = openingError(errno, path);
        return;
    }
    // The checks use the descriptor, not the path, so they describe the very file that readAll
    // will read, even if the name is pointed elsewhere meanwhile.
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        error_ = QStringLiteral("le fichier ne peut pas être ouvert");
    } else if (!S_ISREG(st.st_mode)) {
        error_ = QStringLiteral("ce n'est pas un fichier");
    } else if (st.st_size == 0) {
        error_ = QStringLiteral("le fichier est vide");
    } else if (st.st_size > kMaxBytes) {
        error_ = QStringLiteral("le fichier est trop gros (%1 octets, au plus %2 millions d'octets)")
                     .arg(qint64(st.st_size))
                     .arg(kMaxBytes / 1'000'000);
    }
    size_ = st.st_size;
}

// A file refused by the checks still has an open descriptor, so closing depends on fd_ and not on
// error_.
PictureFile::~PictureFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// The descriptor is not rewound: a second call would read nothing and report a changed file.
QByteArray PictureFile::readAll() {
    if (!error_.isEmpty()) {
        return {};
    }
    // One byte more than announced shows a file that grew since it was opened.
    QByteArray bytes(size_ + 1, Qt::Uninitialized);
    qint64 got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd_, bytes.data() + got, std::size_t(bytes.size() - got));
        // A signal interrupted the read before any byte came; it is simply tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error_ = QStringLiteral("le fichier ne peut pas être lu en entier");
            return {};
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    // With 1000 bytes announced the buffer holds 1001: got reaches 1001 if the file grew, and
    // stays below 1000 if it was cut.
    if (got != size_) {
        error_ = QStringLiteral("le fichier a changé pendant sa lecture");
        return {};
    }
    // Drops the spare byte, which was never filled.
    bytes.truncate(got);
    return bytes;
}

} // namespace variorbe
