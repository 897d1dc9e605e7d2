// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/wholefile.h"
#include "support/childprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using variorbe::writeWholeFile;
using variorbe::testing::ChildResult;
using variorbe::testing::runInChild;

namespace {

// makeFolder and makeFile use these numbers as group ids too. Giving files to such users works
// only as root, which is why the tests that need it skip otherwise.
constexpr uid_t kNobody = 65534;
constexpr uid_t kOther = 4242; // a user who shares folders with "nobody"

const QByteArray kOld = "ancien contenu\n";
const QByteArray kNew = "nouveau contenu\n";

// Any name other than "nobody" and "root" gives kOther, so the rows may write "other" without it
// being listed here.
uid_t ownerNamed(const QString& who) {
    return who == u"nobody" ? kNobody : who == u"root" ? 0 : kOther;
}

// The mode is set by a separate chmod because the mode given at creation is cut down by the umask;
// 01777 for a shared folder would otherwise lose its write bits. A folder that exists already is
// accepted and just gets the new owner and mode.
bool makeFolder(const QString& path, uid_t owner, mode_t mode = 0755) {
    const QByteArray name = QFile::encodeName(path);
    return QDir().mkpath(path) && chown(name.constData(), owner, owner) == 0 &&
           chmod(name.constData(), mode) == 0;
}

bool makeFile(const QString& path, const QByteArray& content, uid_t owner) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) {
        return false;
    }
    f.close();
    // Without root the owner is not changed and the file stays with the user running the test,
    // whatever `owner` says.
    return geteuid() != 0 || chown(QFile::encodeName(path).constData(), owner, owner) == 0;
}

// lstat looks at the link itself, so a link whose target is missing, or one in a loop, still
// counts as a link.
bool isLink(const QString& path) {
    struct stat st {};
    return lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Uses lstat for the same reason: QFileInfo::exists would call a dangling link absent.
bool present(const QString& path) {
    struct stat st {};
    return lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Returns empty bytes for a missing file or a folder. These equal neither kOld nor kNew, so a
// comparison with either fails as it should. Links are followed.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return QFileInfo(path).isFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList hiddenFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

// Moves the last change of `path` (a link itself, not what it names) by `seconds` from now.
bool changedAgo(const QString& path, int seconds) {
    // The first entry is the access time, left as it is; the second is the modification time. A
    // negative `seconds` moves it into the future: -60 gives one minute from now.
    timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
    clock_gettime(CLOCK_REALTIME, &times[1]);
    times[1].tv_sec -= seconds;
    return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

// The tests call writeWholeFile on real folders and then read the disk back. Its result is an
// empty string when the file was written, and otherwise a French message for the user, which the
// tests compare word for word or search for the reason.
class WholeFileTest : public QObject {
    Q_OBJECT

  private slots:
    void linksFollowedOnlyWhenTheUsersOrRoots_data();
    void linksFollowedOnlyWhenTheUsersOrRoots();
    void namesUpToTheFolderLimit_data();
    void namesUpToTheFolderLimit();
    void leftoversOfKilledSavesRemoved_data();
    void leftoversOfKilledSavesRemoved();
    void systemFoldersSayWhy_data();
    void systemFoldersSayWhy();
};

// "nobody" saves in a folder of its own (moi, with its file vrai) and in a folder all may write
// (partage, sticky). Links are written "name=target=owner", {W} the work folder; `written` is the
// file that gets the new bytes, none when the save is refused.
void WholeFileTest::linksFollowedOnlyWhenTheUsersOrRoots_data() {
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("written");
    const QString refused = QStringLiteral("Impossible d'enregistrer le fichier « {W}/");
    QTest::newRow("the user's link in a shared folder")
        << QStringList{"partage/p={W}/moi/vrai=nobody"} << "partage/p" << QString() << "moi/vrai";
    QTest::newRow("root's link in a shared folder")
        << QStringList{"partage/p={W}/moi/vrai=root"} << "partage/p" << QString() << "moi/vrai";
    QTest::newRow("another user's link in a shared folder")
        << QStringList{"partage/p={W}/moi/vrai=other"} << "partage/p"
        << refused + "partage/p » : « {W}/partage/p » est un lien qui appartient à un autre utilisateur."
        << QString();
    QTest::newRow("another user's link in the user's own folder")
        << QStringList{"moi/p=vrai=other"} << "moi/p"
        << refused + "moi/p » : « {W}/moi/p » est un lien qui appartient à un autre utilisateur."
        << QString();
    // The first link is the user's and passes, the second is not. The message starts with the path
    // that was asked for but names the second link as the reason, so each step of a chain has to
    // be checked, not just its start.
    QTest::newRow("the user's link to another user's link")
        << QStringList{"moi/p=../partage/q=nobody", "partage/q={W}/moi/vrai=other"} << "moi/p"
        << refused + "moi/p » : « {W}/partage/q » est un lien qui appartient à un autre utilisateur."
        << QString();
    QTest::newRow("a chain of the user's links, relative")
        << QStringList{"partage/p=../moi/lien=nobody", "moi/lien=vrai=nobody"} << "partage/p" << QString()
        << "moi/vrai";
    QTest::newRow("a loop of the user's links")
        << QStringList{"moi/a=b=nobody", "moi/b=a=nobody"} << "moi/a"
        << refused + "moi/a » : les liens symboliques du chemin forment une boucle." << QString();
    QTest::newRow("the user's link into a missing folder")
        << QStringList{"moi/p={W}/absent/f=nobody"} << "moi/p"
        << refused + "moi/p » : le dossier « {W}/absent » n'existe pas (c'est un lien vers « {W}/absent/f »)."
        << QString();
    // The link may point to a file that does not exist yet as long as its folder does. The save
    // then creates moi/nouveau and leaves the link in place.
    QTest::newRow("the user's link to a file still to be made")
        << QStringList{"moi/p=nouveau=nobody"} << "moi/p" << QString() << "moi/nouveau";
}

void WholeFileTest::linksFollowedOnlyWhenTheUsersOrRoots() {
    QFETCH(QStringList, links);
    QFETCH(QString, save);
    QFETCH(QString, error);
    QFETCH(QString, written);
    if (geteuid() != 0) {
        QSKIP("links of other users need root");
    }
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString w = tmp.path();
    // QTemporaryDir makes its folder accessible to its creator alone. Mode 0755 lets "nobody" pass
    // through it to the folders below.
    QVERIFY(makeFolder(w, 0));
    QVERIFY(makeFolder(w + QStringLiteral("/moi"), kNobody));
    QVERIFY(makeFolder(w + QStringLiteral("/partage"), 0, 01777));
    QVERIFY(makeFile(w + QStringLiteral("/moi/vrai"), kOld, kNobody));
    for (const QString& link : links) {
        // Works on a copy because replace() changes the string in place.
        // "partage/p={W}/moi/vrai=nobody" becomes three parts: the link's place below the work
        // folder, its target, and its owner.
        const QStringList parts = QString(link).replace(QStringLiteral("{W}"), w).split(QLatin1Char('='));
        const QString at = w + QLatin1Char('/') + parts[0];
        // The target is stored as written, so a relative one such as "vrai" is resolved from the
        // folder that holds the link.
        QVERIFY(QFile::link(parts[1], at));
        const uid_t owner = ownerNamed(parts[2]);
        // lchown changes the owner of the link; chown would follow it and change the file it
        // names.
        QCOMPARE(lchown(QFile::encodeName(at).constData(), owner, owner), 0);
    }

    const QString path = w + QLatin1Char('/') + save;
    const ChildResult got = runInChild([&] { return writeWholeFile(path, kNew).toUtf8(); }, true);
    if (got.status == ChildResult::NotNobody) {
        QSKIP("run as root without becoming \"nobody\"");
    }
    QCOMPARE(got.status, ChildResult::Done);
    QCOMPARE(QString::fromUtf8(got.out), error.replace(QStringLiteral("{W}"), w));
    if (!written.isEmpty()) {
        QCOMPARE(contentOf(w + QLatin1Char('/') + written), kNew);
    }
    // Covers the refused saves as well as the one that writes moi/nouveau: the old file must not
    // have been touched.
    if (written != u"moi/vrai") {
        QCOMPARE(contentOf(w + QStringLiteral("/moi/vrai")), kOld);
    }
    // A save that renamed its new file over the link would give the right content at that path but
    // turn the link into a plain file. This catches it.
    for (const QString& link : links) {
        QVERIFY2(isLink(w + QLatin1Char('/') + link.section(QLatin1Char('='), 0, 0)), qPrintable(link));
    }
    // Neither a finished nor a refused save may leave a temporary file, in the folder of the link
    // or in that of its target.
    for (const char* folder : {"/moi", "/partage"}) {
        const QStringList hidden = hiddenFiles(w + QLatin1String(folder));
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(' ')));
    }
}

// The temporary file's name leaves room: whatever name the folder accepts is saved.
void WholeFileTest::namesUpToTheFolderLimit_data() {
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("255 bytes: written") << 255 << QString();
    QTest::newRow("256 bytes: refused") << 256 << QStringLiteral("le nom du fichier est trop long");
}

// The name is built to an exact size in bytes. For 255, 251 bytes remain beside ".csv": 125
// accented letters make 250 and one plain "e" fills the odd byte. For 256, 126 accented letters
// make 252 and no "e" is needed.
void WholeFileTest::namesUpToTheFolderLimit() {
    QFETCH(int, bytes);
    QFETCH(QString, error);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // Accented letters take two bytes each.
    const QString name =
        QString((bytes - 4) / 2, QChar(0xE9)) + QString((bytes - 4) % 2, u'e') + QStringLiteral(".csv");
    // The count holds only if file names are encoded as UTF-8, so that is checked before the save.
    QCOMPARE(QFile::encodeName(name).size(), bytes);
    const QString path = tmp.filePath(name);
    const QString got = writeWholeFile(path, kNew);
    if (error.isEmpty()) {
        QCOMPARE(got, QString());
        QCOMPARE(contentOf(path), kNew);
    } else {
        QCOMPARE(got, QStringLiteral("Impossible d'enregistrer le fichier « %1 » : %2.").arg(path, error));
        // After a refusal the folder must be wholly empty, with neither the file nor a temporary
        // one, hidden or not.
        QVERIFY(QDir(tmp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
    QVERIFY(hiddenFiles(tmp.path()).isEmpty());
}

// A save removes the temporary files that saves killed earlier left in its folder, and only
// those: the writer's own name, the user's, older than this save, no save still writing it.
void WholeFileTest::leftoversOfKilledSavesRemoved_data() {
    // Each row after the first changes one condition of the row that is removed: the lock, the
    // age, the owner, the name or the kind. A row that fails thus points to the condition that was
    // not respected.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // file, link or folder
    QTest::addColumn<bool>("users");
    QTest::addColumn<int>("age"); // seconds before the save
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("removed");
    const QString left = QStringLiteral(".variorbe-0123456789abcdef.tmp");
    QTest::newRow("left by a killed save: removed") << left << "file" << true << 60 << false << true;
    QTest::newRow("written by a save still running: kept") << left << "file" << true << 60 << true << false;
    QTest::newRow("newer than this save: kept") << left << "file" << true << -60 << false << false;
    QTest::newRow("another user's: kept") << left << "file" << false << 60 << false << false;
    QTest::newRow("a name of the user's: kept")
        << QStringLiteral(".variorbe-notes.tmp") << "file" << true << 60 << false << false;
    QTest::newRow("another ending: kept")
        << QStringLiteral(".variorbe-0123456789abcdef.txt") << "file" << true << 60 << false << false;
    QTest::newRow("a link under that name: kept, its file too")
        << left << "link" << true << 60 << false << false;
    QTest::newRow("a folder under that name: kept") << left << "folder" << true << 60 << false << false;
}

void WholeFileTest::leftoversOfKilledSavesRemoved() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, users);
    QFETCH(int, age);
    QFETCH(bool, locked);
    QFETCH(bool, removed);
    if (!users && geteuid() != 0) {
        QSKIP("files of another user need root");
    }
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString leftover = tmp.filePath(name);
    const QString kept = tmp.filePath(QStringLiteral("garder.csv"));
    QVERIFY(makeFile(kept, kOld, geteuid()));
    // The link points to garder.csv, so a cleaning that followed it would damage that file; its
    // content is checked at the end.
    if (kind == u"link") {
        QVERIFY(QFile::link(kept, leftover));
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(leftover));
    } else {
        QVERIFY(makeFile(leftover, kOld, users ? geteuid() : kOther));
    }
    // Must come after the file is created and filled, since writing sets the modification time to
    // now.
    QVERIFY(changedAgo(leftover, age));
    // The save still running holds its file locked.
    const int holder = locked ? open(QFile::encodeName(leftover).constData(), O_RDONLY | O_CLOEXEC) : -1;
    // A flock lock belongs to the opened file and not to the process, so this lock also stands
    // against a second open made by the save in this same process. LOCK_NB makes the test fail at
    // once instead of waiting.
    if (locked) {
        QVERIFY(holder >= 0 && flock(holder, LOCK_EX | LOCK_NB) == 0);
    }

    const QString path = tmp.filePath(QStringLiteral("panneau.csv"));
    const QString error = writeWholeFile(path, kNew);
    if (holder >= 0) {
        close(holder);
    }
    // A leftover that has to stay is no reason to refuse the save: it succeeds in every row.
    QCOMPARE(error, QString());
    QCOMPARE(contentOf(path), kNew);
    QCOMPARE(!present(leftover), removed);
    QCOMPARE(contentOf(kept), kOld);
    QStringList expected = {QStringLiteral("garder.csv"), QStringLiteral("panneau.csv")};
    // The complete listing is compared, so it also reveals a temporary file left by this save or
    // anything else removed by it.
    if (!removed) {
        expected << name;
    }
    expected.sort();
    QCOMPARE(
        QDir(tmp.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
        expected);
}

// Folders of the system exist but take no file: the reason says so, not that they are missing.
void WholeFileTest::systemFoldersSayWhy_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the kernel's /proc")
        << "/proc/export.csv"
        << "le dossier « /proc » est un dossier du système, qui ne reçoit pas de fichier";
    QTest::newRow("the kernel's /sys")
        << "/sys/export.csv"
        << "le dossier « /sys » est un dossier du système, qui ne reçoit pas de fichier";
    QTest::newRow("a folder under /sys") << "/sys/kernel/export.csv"
                                         << "le dossier « /sys/kernel » est un dossier du système, qui ne "
                                            "reçoit pas de fichier";
    // The parent is a system folder here too, but the missing folder is the reason that must be
    // given.
    QTest::newRow("a folder that is missing") << "/proc/absent/export.csv"
                                              << "le dossier « /proc/absent » n'existe pas";
}

void WholeFileTest::systemFoldersSayWhy() {
    QFETCH(QString, path);
    QFETCH(QString, reason);
    if (!QFileInfo(QStringLiteral("/proc/self")).exists() ||
        !QFileInfo(QStringLiteral("/sys/kernel")).isDir()) {
        QSKIP("no /proc or /sys on this machine");
    }
    const QString error = variorbe::writeWholeFile(path, "a");
    // Only the reason is searched for, because the message also holds the path that was to be
    // saved.
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(WholeFileTest)
#include "tst_wholefile.moc"
