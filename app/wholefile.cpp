// SPDX-License-Identifier: GPL-3.0-or-later
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace variorbe {

namespace {

// The steps of a save, each with its own meaning of "not permitted".
enum class Step { Target, Folder, Create, Write, Rename };

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

// The temporary file's name has a length of its own, whatever the target's: any name the folder
// accepts can be saved.
constexpr char kTemporaryPrefix[] = ".variorbe-";
constexpr char kTemporarySuffix[] = ".tmp";
constexpr qsizetype kTemporaryDigits = 16;

// A descriptor closed with its scope.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, for the caller to see the error.
    int close() { return ::close(std::exchange(fd_, -1)); }

  private:
    void reset() {
        if (fd_ >= 0) {
            const int error = errno;
            ::close(fd_);
            errno = error;
        }
        fd_ = -1;
    }
    int fd_;
};

// Where the bytes go once every link is followed: a name in a folder opened once, so that
// no later step can be sent elsewhere by a link put in the way meanwhile.
struct Destination {
    Fd folder;
    QByteArray name;
    QString shown;       // the file, as messages name it
    QString shownFolder; // its folder, likewise
    bool viaLink = false;
    bool exists = false;
    struct stat old {};
};

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Folders of the kernel's own file systems (/proc, /sys and those mounted under /sys) show the
// system's state as files: none takes a new file, whatever the user's rights.
bool isKernelFolder(int folder) {
    struct statfs fs {};
    if (::fstatfs(folder, &fs) != 0) {
        return false;
    }
    switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
        return true;
    default:
        return false;
    }
}

QString systemFolderReason(const QString& folder) {
    return QStringLiteral("le dossier « %1 » est un dossier du système, qui ne reçoit pas de fichier")
        .arg(shown(folder));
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
        // The folder is open by then: it exists, but its file system makes no file (/proc).
        if (step == Step::Create) {
            return systemFolderReason(folder);
        }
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

// A reason about the file a link leads to names that file too.
QString aboutTarget(const Destination& dest, const QString& reason) {
    return dest.viaLink ? reason + QStringLiteral(" (c'est un lien vers « %1 »)").arg(shown(dest.shown))
                        : reason;
}

QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// "a/b" is "a" and "b"; "b" is "." and "b"; "/b" is "/" and "b".
std::pair<QByteArray, QByteArray> split(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return {QByteArrayLiteral("."), path};
    }
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

// Follows the links that lead from `path` to the file to write, each one only when it is the
// user's or root's: in a folder others write too (a class's shared folder, /tmp), a link
// someone else put under the name the user chose would send the save onto any file of the
// user's. The kernel guards sticky folders so only where fs.protected_symlinks is set, and
// never for the links this writer reads itself. Fills `dest`, or says why nothing can be saved.
QString follow(const QString& path, Destination& dest) {
    const uid_t user = geteuid();
    QByteArray current = QFile::encodeName(path);
    dest.shown = QFileInfo(path).absoluteFilePath();
    Fd base; // the folder of the link followed last: its text is read from there
    for (int links = 0;; ++links) {
        dest.shownFolder = folderOf(dest.shown);
        const auto [folderPart, name] = split(current);
        dest.folder = Fd(::openat(base.valid() ? base.get() : AT_FDCWD, folderPart.constData(),
                                  O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!dest.folder.valid()) {
            return aboutTarget(dest, reasonFor(errno, Step::Folder, dest.shownFolder));
        }
        if (name.isEmpty() || name == "." || name == "..") {
            return aboutTarget(dest, typeReason(S_IFDIR));
        }
        dest.name = name;
        struct stat st {};
        if (::fstatat(dest.folder.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return aboutTarget(dest, reasonFor(errno, Step::Folder, dest.shownFolder));
            }
            dest.exists = false;
            return {};
        }
        if (!S_ISLNK(st.st_mode)) {
            dest.exists = true;
            dest.old = st;
            return {};
        }
        if (links == kMaxLinks) {
            return reasonFor(ELOOP, Step::Folder, dest.shownFolder);
        }
        // The link itself, held open: its owner and its text are those of one link.
        const Fd link(::openat(dest.folder.get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!link.valid() || ::fstat(link.get(), &st) != 0) {
            return aboutTarget(dest, reasonFor(errno, Step::Folder, dest.shownFolder));
        }
        if (!S_ISLNK(st.st_mode)) {
            continue; // replaced meanwhile: looked at again
        }
        if (st.st_uid != user && st.st_uid != 0) {
            return QStringLiteral("« %1 » est un lien qui appartient à un autre utilisateur")
                .arg(shown(dest.shown));
        }
        QByteArray text(PATH_MAX, '\0');
        const ssize_t length = ::readlinkat(link.get(), "", text.data(), std::size_t(text.size()));
        if (length < 0 || length == text.size()) {
            return aboutTarget(dest,
                               reasonFor(length < 0 ? errno : ENAMETOOLONG, Step::Folder, dest.shownFolder));
        }
        text.truncate(length);
        const QString target = QFile::decodeName(text);
        dest.shown = QDir::cleanPath(
            QDir::isAbsolutePath(target) ? target : dest.shownFolder + QLatin1Char('/') + target);
        dest.viaLink = true;
        current = text;
        base = std::move(dest.folder);
    }
}

bool isTemporaryName(const QByteArray& name) {
    const QByteArray prefix(kTemporaryPrefix);
    const QByteArray suffix(kTemporarySuffix);
    if (name.size() != prefix.size() + kTemporaryDigits + suffix.size() || !name.startsWith(prefix) ||
        !name.endsWith(suffix)) {
        return false;
    }
    for (const char c : name.mid(prefix.size(), kTemporaryDigits)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

bool olderThan(const struct stat& a, const struct stat& b) {
    return a.st_mtim.tv_sec < b.st_mtim.tv_sec ||
           (a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec < b.st_mtim.tv_nsec);
}

// A save killed midway (kill -9, the session closed, a power cut) leaves its temporary file. The
// next save in the folder removes those the user's own saves left there: named as this writer
// names them, older than this save's own file, and no longer locked by the save that made it, so
// that a save still running in another window keeps its file. An anonymous file (O_TMPFILE) would
// leave nothing where the file system has them, but USB keys (FAT) and network shares, where
// pupils save too, have none, and linking one in still needs a name until the rename: this
// removal works on every file system the program can save to.
void removeLeftovers(int folder, const QByteArray& own, const struct stat& ownStat) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return; // a folder that may be written, not read: nothing can be seen there
    }
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    const uid_t user = geteuid();
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        struct stat seen {};
        if (name == own || !isTemporaryName(name) ||
            ::fstatat(folder, name.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
            seen.st_uid != user || !olderThan(seen, ownStat)) {
            continue;
        }
        const Fd file(::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        if (!file.valid() || ::fstat(file.get(), &opened) != 0 || opened.st_ino != seen.st_ino ||
            opened.st_dev != seen.st_dev) {
            continue;
        }
        // Where the disk knows no locks, the age alone tells.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            continue;
        }
        ::unlinkat(folder, name.constData(), 0);
    }
    ::closedir(entries);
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

// Why the bytes could not replace the file `dest` names, or an empty text.
QString replace(const Destination& dest, const QByteArray& content) {
    const int folder = dest.folder.get();
    const QString& where = dest.shownFolder;
    if (dest.exists) {
        if (!S_ISREG(dest.old.st_mode)) {
            return typeReason(dest.old.st_mode);
        }
        if (::faccessat(folder, dest.name.constData(), W_OK, AT_EACCESS) != 0) {
            return reasonFor(errno, Step::Target, where);
        }
    }

    // Hidden, beside the target: the rename at the end stays on one disk.
    QByteArray temporary;
    Fd file;
    for (int attempt = 0; !file.valid() && attempt < 100; ++attempt) {
        temporary = kTemporaryPrefix +
                    QByteArray::number(QRandomGenerator::global()->generate64(), 16)
                        .rightJustified(kTemporaryDigits, '0') +
                    kTemporarySuffix;
        file = Fd(::openat(folder, temporary.constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!file.valid() && errno != EEXIST) {
            const int error = errno;
            return isKernelFolder(folder) ? systemFolderReason(where) : reasonFor(error, Step::Create, where);
        }
    }
    if (!file.valid()) {
        return reasonFor(EEXIST, Step::Create, where);
    }
    // Held until the file has its name: another save in this folder sees it is not left over.
    ::flock(file.get(), LOCK_EX | LOCK_NB);
    struct stat own {};
    if (::fstat(file.get(), &own) == 0) {
        removeLeftovers(folder, temporary, own);
    }
    // The replaced file keeps who may read it.
    if (dest.exists) {
        ::fchmod(file.get(), dest.old.st_mode & 07777);
    }
    const auto failed = [&](Step step) {
        const int error = errno;
        ::unlinkat(folder, temporary.constData(), 0);
        return reasonFor(error, step, where);
    };
    if (!writeAll(file.get(), content) || ::fsync(file.get()) != 0) {
        return failed(Step::Write);
    }
    // A second descriptor keeps the lock while the first is closed: the close reports the
    // errors of a network disk, and the lock lasts until the rename.
    const Fd lock(::dup(file.get()));
    if (file.close() != 0) {
        return failed(Step::Write);
    }
    if (::renameat(folder, temporary.constData(), folder, dest.name.constData()) != 0) {
        return failed(Step::Rename);
    }
    // The new name itself reaches the disk: a power cut then leaves the old file or the new one.
    const Fd synced(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced.valid()) {
        ::fsync(synced.get());
    }
    return {};
}

} // namespace

QString writeWholeFile(const QString& path, const QByteArray& content, const QString& failure) {
    Destination dest;
    QString reason = follow(path, dest);
    if (reason.isEmpty()) {
        reason = replace(dest, content);
        if (reason.isEmpty()) {
            return {};
        }
        reason = aboutTarget(dest, reason);
    }
    return QStringLiteral("%1 « %2 » : %3.").arg(failure, shown(path), reason);
}

} // namespace variorbe
