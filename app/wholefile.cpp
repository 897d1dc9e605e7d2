// SPDX-License-Identifier: GPL-3.0-or-later
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace variorbe {

namespace {

// The steps of a save, each with its own meaning of "not permitted".
enum class Step { Target, Folder, Create, Write, Rename };

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString reasonFor(int error, Step step, const QString& folder) {
    switch (error) {
    case EROFS:
        return QStringLiteral("le disque qui doit le recevoir est en lecture seule (clé protégée, partage "
                              "en lecture seule…)");
    case ENOSPC:
        return QStringLiteral("le disque est plein");
    case EDQUOT:
        return QStringLiteral("le quota de l'utilisateur sur ce disque est atteint");
    case EFBIG:
        return QStringLiteral("le fichier est trop gros pour ce disque");
    case EIO:
        return QStringLiteral("le disque a signalé une erreur d'écriture");
    case ENAMETOOLONG:
        return QStringLiteral("le nom du fichier est trop long");
    case ELOOP:
        return QStringLiteral("les liens symboliques du chemin forment une boucle");
    case ENOENT:
        return QStringLiteral("le dossier « %1 » n'existe pas").arg(shown(folder));
    case ENOTDIR:
        return QStringLiteral("« %1 » n'est pas un dossier").arg(shown(folder));
    case EISDIR:
        return QStringLiteral("un dossier porte déjà ce nom");
    case EACCES:
    case EPERM:
        if (step == Step::Target) {
            return QStringLiteral("le fichier existant est en lecture seule");
        }
        if (step == Step::Folder) {
            return QStringLiteral("le dossier « %1 » n'est pas accessible").arg(shown(folder));
        }
        return QStringLiteral("l'écriture n'est pas permise dans le dossier « %1 »").arg(shown(folder));
    default:
        return QStringLiteral("erreur du système n° %1").arg(error);
    }
}

// A link is followed to the file it names, even a file still to be made.
QString realTarget(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return QFileInfo(path).absoluteFilePath();
    }
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

QString typeReason(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("c'est un dossier");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("c'est un tube nommé (FIFO), pas un fichier");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("c'est un périphérique, pas un fichier");
    }
    return QStringLiteral("ce n'est pas un fichier ordinaire");
}

bool writeAll(int fd, const QByteArray& content) {
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, std::size_t(content.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        done += n;
    }
    return true;
}

// Why the bytes could not replace `target`, or an empty text.
QString replace(const QString& target, const QByteArray& content) {
    const QByteArray real = QFile::encodeName(target);
    const QString folder = QFileInfo(target).absolutePath();
    struct stat old {};
    const bool exists = ::stat(real.constData(), &old) == 0;
    if (!exists) {
        const int error = errno;
        if (error != ENOENT) {
            return reasonFor(error, Step::Folder, folder);
        }
        struct stat dir {};
        if (::stat(QFile::encodeName(folder).constData(), &dir) != 0) {
            return reasonFor(errno, Step::Folder, folder);
        }
        if (!S_ISDIR(dir.st_mode)) {
            return reasonFor(ENOTDIR, Step::Folder, folder);
        }
    } else if (!S_ISREG(old.st_mode)) {
        return typeReason(old.st_mode);
    } else if (::faccessat(AT_FDCWD, real.constData(), W_OK, AT_EACCESS) != 0) {
        return reasonFor(errno, Step::Target, folder);
    }

    // Hidden, beside the target: the rename at the end stays on one disk.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary =
            QFile::encodeName(QStringLiteral("%1/.%2.%3")
                                  .arg(folder, QFileInfo(target).fileName())
                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) {
            return reasonFor(errno, Step::Create, folder);
        }
    }
    if (fd < 0) {
        return reasonFor(EEXIST, Step::Create, folder);
    }
    // The replaced file keeps who may read it.
    if (exists) {
        ::fchmod(fd, old.st_mode & 07777);
    }
    const auto failed = [&](Step step) {
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temporary.constData());
        return reasonFor(error, step, folder);
    };
    if (!writeAll(fd, content) || ::fsync(fd) != 0) {
        return failed(Step::Write);
    }
    const int closing = ::close(fd);
    fd = -1;
    if (closing != 0) {
        return failed(Step::Write);
    }
    if (::rename(temporary.constData(), real.constData()) != 0) {
        return failed(Step::Rename);
    }
    // The new name itself reaches the disk: a power cut then leaves the old file or the new one.
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace

QString notARegularFile(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode)) {
        return {};
    }
    return typeReason(st.st_mode);
}

QString writeWholeFile(const QString& path, const QByteArray& content, const QString& failure) {
    const QString target = realTarget(path);
    QString reason = replace(target, content);
    if (reason.isEmpty()) {
        return {};
    }
    if (target != QFileInfo(path).absoluteFilePath()) {
        reason += QStringLiteral(" (c'est un lien vers « %1 »)").arg(shown(target));
    }
    return QStringLiteral("%1 « %2 » : %3.").arg(failure, shown(path), reason);
}

} // namespace variorbe
