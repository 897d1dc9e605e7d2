// Picture files that are missing, damaged or hostile: each gives one error box
// naming the file, the program goes on, and reading it keeps memory bounded.
#include "support/fakeplatform.h"
#include "support/fuzzy.h"
#include "support/procstatus.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace variorbe;
using variorbe::testing::Harness;
using variorbe::testing::showsNear;
using variorbe::testing::statusKiB;

namespace {

const QString kFile = QStringLiteral("oblic20.jpg"); // read by "Obliquité minimale (20°)"
const QSize kBox(569, 353);                          // the pixels of its image box
constexpr qint64 kPeakLimitKiB = 32 * 1024;

enum class Setup { None, Bytes, Directory, NoPermission };

QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QImage plain(QSize size, const QColor& colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A picture with detail in every row, so that a cut falls among its pixels.
QByteArray detailedJpeg() {
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, ((x ^ y) * 3) % 256));
        }
    }
    return encoded(image, "JPG", 90);
}

// A small JPEG whose header declares width x height pixels.
QByteArray jpegDeclaring(int width, int height) {
    QByteArray bytes = encoded(plain(QSize(16, 16), Qt::gray), "JPG", 90);
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    Q_ASSERT(sof > 0);
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height & 0xFF);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width & 0xFF);
    return bytes;
}

// Brings the high-water mark down to what is resident now (Linux 4.0 and later).
bool resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1 && refs.flush();
}

// Root reads every file whatever its permissions: the read is then made by a
// child process that has become the unprivileged user "nobody".
QString errorReadAsNobody(const QDir& dir, const QString& name) {
    int fds[2];
    if (pipe(fds) != 0) {
        return QStringLiteral("pipe");
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        QByteArray out = "\x01";
        if (setgid(65534) == 0 && setuid(65534) == 0) {
            out = readPicture(dir, name, kBox).error.toUtf8();
        }
        const ssize_t written = write(fds[1], out.constData(), std::size_t(out.size()));
        _exit(written == out.size() ? 0 : 1);
    }
    close(fds[1]);
    QByteArray got;
    char chunk[512];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) {
        got.append(chunk, n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return QString::fromUtf8(got);
}

} // namespace

class BadPicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void eachFileIsShownOrReported_data();
    void eachFileIsShownOrReported();
};

void BadPicturesTest::eachFileIsShownOrReported_data() {
    QTest::addColumn<int>("setup");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason"); // empty: the picture is shown

    const QByteArray whole = detailedJpeg();
    QTest::newRow("missing") << int(Setup::None) << QByteArray() << "introuvable";
    QTest::newRow("empty") << int(Setup::Bytes) << QByteArray() << "vide";
    QTest::newRow("JPEG cut in the middle of its pixels")
        << int(Setup::Bytes) << whole.left(whole.size() / 2) << "JPEG est incomplet";
    QTest::newRow("JPEG without its end marker")
        << int(Setup::Bytes) << whole.left(whole.size() - 2) << "JPEG est incomplet";
    QTest::newRow("JPEG header broken")
        << int(Setup::Bytes) << whole.left(40) + QByteArray(400, 'x') << "pas une image lisible";
    QTest::newRow("PNG named .jpg") << int(Setup::Bytes) << encoded(plain(QSize(60, 40), Qt::green), "PNG")
                                    << QString();
    QTest::newRow("text file") << int(Setup::Bytes) << QByteArray("Ceci n'est pas une image.\n")
                               << "pas une image lisible (format inconnu)";
    QTest::newRow("directory of that name") << int(Setup::Directory) << QByteArray() << "pas un fichier";
    QTest::newRow("no read permission")
        << int(Setup::NoPermission) << encoded(plain(kBox, Qt::green), "JPG") << "pas permise";
    QTest::newRow("JPEG declaring 30000 x 30000 pixels")
        << int(Setup::Bytes) << jpegDeclaring(30000, 30000) << "trop grande (30000 x 30000 pixels";
    QTest::newRow("photo of 4000 x 3000 pixels")
        << int(Setup::Bytes) << encoded(plain(QSize(4000, 3000), Qt::green), "JPG", 90) << QString();
}

void BadPicturesTest::eachFileIsShownOrReported() {
    QFETCH(int, setup);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(kFile);
    // A good picture first, so that what a bad one leaves behind can be seen.
    QFile good(path);
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write(encoded(plain(kBox, Qt::blue), "JPG", 90));
    good.close();
    Harness h;
    h.platform.pictureDir = QDir(dir.path());
    h.click(QStringLiteral("ob"));
    h.click(QStringLiteral("obmin"));
    QVERIFY(showsNear(h["Image2"].picture(), Qt::blue, 11));

    QVERIFY(QFile::remove(path));
    if (setup == int(Setup::Directory)) {
        QVERIFY(QDir(dir.path()).mkdir(kFile));
    } else if (setup != int(Setup::None)) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), content.size());
    }

    if (setup == int(Setup::NoPermission)) {
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        if (geteuid() == 0) {
            QVERIFY(
                QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther));
            const QString error = errorReadAsNobody(QDir(dir.path()), kFile);
            if (error == QLatin1String("\x01")) {
                QSKIP("run as root but unable to become \"nobody\": the read permission cannot be checked");
            }
            QVERIFY2(error.contains(kFile) && error.contains(reason), qPrintable(error));
            return;
        }
    }

    const bool measured = resetPeak();
    const qint64 before = statusKiB("VmHWM");
    h.click(QStringLiteral("obmin"));
    const qint64 grown = statusKiB("VmHWM") - before;
    if (measured) {
        qInfo("memory peak while reading: +%lld KiB", grown);
        QVERIFY2(grown < kPeakLimitKiB, qPrintable(QString::number(grown)));
    } else {
        qWarning("memory peak not measurable here (/proc/self/clear_refs)");
    }

    QCOMPARE(h.platform.quits, 0);
    QCOMPARE(h["Label2"].caption(),
             QStringLiteral("Une faible obliquité est à mettre en relation avec des saisons "
                            "moins contrastées"));
    if (reason.isEmpty()) {
        QVERIFY2(h.platform.errors.isEmpty(), qPrintable(h.platform.errors.join('\n')));
        QCOMPARE(h["Image2"].picture().size(), kBox);
        QVERIFY(showsNear(h["Image2"].picture(), Qt::green, 11));
        return;
    }
    QCOMPARE(h.platform.errors.size(), 1);
    const QString& error = h.platform.errors.front();
    QVERIFY2(error.startsWith(QStringLiteral("Impossible de lire l'image")) && error.contains(kFile) &&
                 error.contains(reason),
             qPrintable(error));
    QVERIFY(showsNear(h["Image2"].picture(), Qt::blue, 11)); // the last good picture stays

    // The program goes on: once the file is good again, the next choice shows it.
    if (setup == int(Setup::Directory)) {
        QVERIFY(QDir(dir.path()).rmdir(kFile));
    } else {
        QFile::remove(path);
    }
    QFile fixed(path);
    QVERIFY(fixed.open(QIODevice::WriteOnly));
    fixed.write(encoded(plain(kBox, Qt::green), "JPG", 90));
    fixed.close();
    h.click(QStringLiteral("obmin"));
    QCOMPARE(h.platform.errors.size(), 1);
    QVERIFY(showsNear(h["Image2"].picture(), Qt::green, 11));
}

QTEST_GUILESS_MAIN(BadPicturesTest)
#include "tst_badpictures.moc"
