// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files that are missing, damaged or hostile: each gives one error box
// naming the file, the program goes on, and reading it keeps memory bounded.
#include "support/asnobody.h"
#include "support/fakeplatform.h"
#include "support/fuzzy.h"
#include "support/procstatus.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <QImageWriter>

#include <sys/stat.h>
#include <unistd.h>

using namespace variorbe;
using variorbe::testing::Harness;
using variorbe::testing::runAsNobody;
using variorbe::testing::showsNear;
using variorbe::testing::statusKiB;

namespace {

const QString kFile = QStringLiteral("oblic20.jpg"); // read by "Obliquité minimale (20°)"
const QSize kBox(569, 353);                          // the pixels of its image box
// Compared with the growth of the peak during a single reading, not with the total memory of the
// test.
constexpr qint64 kPeakLimitKiB = 32 * 1024;

// What stands at the path of the picture when it is read. The content column is written for Bytes
// and NoPermission; the other kinds ignore it.
enum class Setup { None, Bytes, Directory, NoPermission, Fifo, Oversized };

// A quality of -1 leaves the choice to the format's writer. The result of save() is not checked: a
// failure would show as an empty array.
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

// Goes through QImageWriter because QImage::save() has no way to ask for progressive scans.
QByteArray progressive(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

// A progressive JPEG whose last scan is repeated: each scan is one more pass of
// the decoder over the whole picture, for a few bytes of file.
QByteArray manyScans(int repeats) {
    const QByteArray bytes = progressive(plain(QSize(1200, 1200), Qt::gray));
    // FF DA opens a scan in a JPEG, so its last occurrence is the start of the last scan. The
    // assertion below is active in debug builds only.
    const qsizetype lastScan = bytes.lastIndexOf(QByteArray("\xFF\xDA", 2));
    Q_ASSERT(lastScan > 0);
    // Leaves out the two bytes of the end marker: with 1000 bytes and the scan at 900, 98 bytes
    // are copied.
    const QByteArray scan = bytes.mid(lastScan, bytes.size() - 2 - lastScan);
    // The end marker is taken off, the copies are put after the original scan, and a new marker
    // closes the file, so the decoder meets all of them before the end.
    return bytes.left(bytes.size() - 2) + scan.repeated(repeats) + QByteArray("\xFF\xD9", 2);
}

QByteArray withByteFlipped(QByteArray bytes, qsizetype at) {
    // XOR with a value other than zero is sure to change the byte. The array is passed by value,
    // so the caller's picture stays whole.
    bytes[at] = char(bytes[at] ^ 0x5A);
    return bytes;
}

// A picture with detail in every row, so that a cut falls among its pixels.
QByteArray detailedJpeg() {
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The factors and the XOR make neighbouring pixels differ, which keeps the compressed
            // data large; the remainders keep each channel within 0 to 255.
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
    // After the two marker bytes come a two-byte length and one byte of precision, so the height
    // starts at offset 5 and the width at 7, high byte first. 30000 is 0x7530, stored as 75 30.
    // Values above 65535 do not fit.
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height & 0xFF);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width & 0xFF);
    return bytes;
}

// Brings the high-water mark down to what is resident now (Linux 4.0 and later).
bool resetPeak() {
    // The flush matters: QFile buffers the write, so a refusal by the kernel shows up there and
    // not in write(). A false result means that the peak cannot be measured here.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1 && refs.flush();
}

} // namespace

// The first test goes through the program's buttons and looks at what the user sees; the second
// calls readPicture() directly, to get between the opening and the reading.
class BadPicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void eachFileIsShownOrReported_data();
    void eachFileIsShownOrReported();
    void fileChangedAfterItIsOpened_data();
    void fileChangedAfterItIsOpened();
};

void BadPicturesTest::eachFileIsShownOrReported_data() {
    // The enum travels as an int, so the test compares with int(Setup::...).
    QTest::addColumn<int>("setup");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason"); // empty: the picture is shown

    const QByteArray whole = detailedJpeg();
    QTest::newRow("missing") << int(Setup::None) << QByteArray() << "introuvable";
    QTest::newRow("empty") << int(Setup::Bytes) << QByteArray() << "vide";
    QTest::newRow("JPEG cut in the middle of its pixels")
        << int(Setup::Bytes) << whole.left(whole.size() / 2) << "JPEG est incomplet";
    // All the pixels are there and just the two bytes of the marker are gone, yet the file must be
    // refused.
    QTest::newRow("JPEG without its end marker")
        << int(Setup::Bytes) << whole.left(whole.size() - 2) << "JPEG est incomplet";
    // The marker is back but half the data is not, so finding the marker at the end is not enough
    // to accept a file.
    QTest::newRow("JPEG cut, then its end marker")
        << int(Setup::Bytes) << whole.left(whole.size() / 2) + QByteArray("\xFF\xD9", 2)
        << "JPEG est incomplet";
    // Three tenths of the way in lies past the headers, so the size and tables are still good and
    // the damage is in the pixels.
    QTest::newRow("JPEG with a byte of its pixels changed")
        << int(Setup::Bytes) << withByteFlipped(whole, whole.size() * 3 / 10) << "JPEG est endommagé";
    QTest::newRow("progressive JPEG of 2000 scans")
        << int(Setup::Bytes) << manyScans(2000) << "trop de passes de décodage (plus de 40)";
    // The limit on passes must not shut out an ordinary progressive picture.
    QTest::newRow("progressive photo")
        << int(Setup::Bytes) << progressive(plain(kBox, Qt::green)) << QString();
    QTest::newRow("FIFO of that name") << int(Setup::Fifo) << QByteArray() << "pas un fichier";
    QTest::newRow("file of 50 MB and one byte")
        << int(Setup::Oversized) << QByteArray() << "trop gros (50000001 octets, au plus 50 millions";
    // The first 40 bytes still look like a JPEG, but what follows is no valid header.
    QTest::newRow("JPEG header broken")
        << int(Setup::Bytes) << whole.left(40) + QByteArray(400, 'x') << "pas une image lisible";
    // The content decides the format, not the extension. At 60 x 40 the picture also has to be
    // enlarged to the box.
    QTest::newRow("PNG named .jpg") << int(Setup::Bytes) << encoded(plain(QSize(60, 40), Qt::green), "PNG")
                                    << QString();
    QTest::newRow("text file") << int(Setup::Bytes) << QByteArray("Ceci n'est pas une image.\n")
                               << "pas une image lisible (format inconnu)";
    QTest::newRow("directory of that name") << int(Setup::Directory) << QByteArray() << "pas un fichier";
    // The picture itself is good, so the permission is the one thing that can stop it.
    QTest::newRow("no read permission")
        << int(Setup::NoPermission) << encoded(plain(kBox, Qt::green), "JPG") << "pas permise";
    // At 4 bytes a pixel this would take 3.6 GB, so the size must be refused from the header,
    // before any buffer is allocated.
    QTest::newRow("JPEG declaring 30000 x 30000 pixels")
        << int(Setup::Bytes) << jpegDeclaring(30000, 30000) << "trop grande (30000 x 30000 pixels";
    // Decoded whole at 4 bytes a pixel it takes 48,000,000 bytes, or 46875 KiB, above the 32768
    // KiB of kPeakLimitKiB. It passes only if it is reduced while being read.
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

    // The name must be free first, as mkdir and mkfifo fail on an existing entry. For Setup::None
    // this removal is the whole preparation.
    QVERIFY(QFile::remove(path));
    if (setup == int(Setup::Directory)) {
        QVERIFY(QDir(dir.path()).mkdir(kFile));
    } else if (setup == int(Setup::Fifo)) {
        // Nobody writes into it: a blocking open would wait for good.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (setup == int(Setup::Oversized)) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(PictureFile::kMaxBytes + 1)); // sparse: no disk, no memory
    } else if (setup != int(Setup::None)) {
        // NoPermission comes through here too: its content is written before the right to read is
        // taken away.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), content.size());
    }

    if (setup == int(Setup::NoPermission)) {
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        // Root reads files whatever their permission bits, so the reading has to be done as
        // another user. The temporary directory is open to its owner alone, hence the ExeOther bit
        // that lets "nobody" pass through it.
        if (geteuid() == 0) {
            QVERIFY(
                QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther));
            const std::optional<QByteArray> got =
                runAsNobody([&] { return readPicture(QDir(dir.path()), kFile, kBox).error.toUtf8(); });
            if (!got) {
                QSKIP("run as root but unable to become \"nobody\": the read permission cannot be checked");
            }
            const QString error = QString::fromUtf8(*got);
            QVERIFY2(error.contains(kFile) && error.contains(reason), qPrintable(error));
            // As root the check ends here, since a click in this process would read the file
            // without trouble.
            return;
        }
    }

    // The order counts: reset the peak, note it, read the picture, note it again. Without the
    // reset an earlier, higher peak could hide the growth, so the figure is then not judged.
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
    // The caption belongs to the choice, so it must be there whether or not the picture could be
    // read.
    QCOMPARE(h["Label2"].caption(),
             QStringLiteral("Une faible obliquité est à mettre en relation avec des saisons "
                            "moins contrastées"));
    if (reason.isEmpty()) {
        QVERIFY2(h.platform.errors.isEmpty(), qPrintable(h.platform.errors.join('\n')));
        QCOMPARE(h["Image2"].picture().size(), kBox);
        // Good pictures are green here and the first one was blue, so green proves that the new
        // file was read.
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
        // QFile::remove() does not delete a directory. For the other kinds its result is ignored,
        // because with Setup::None there is nothing to remove.
        QVERIFY(QDir(dir.path()).rmdir(kFile));
    } else {
        QFile::remove(path);
    }
    QFile fixed(path);
    QVERIFY(fixed.open(QIODevice::WriteOnly));
    fixed.write(encoded(plain(kBox, Qt::green), "JPG", 90));
    fixed.close();
    h.click(QStringLiteral("obmin"));
    // Still the single error from before: the good file adds none.
    QCOMPARE(h.platform.errors.size(), 1);
    QVERIFY(showsNear(h["Image2"].picture(), Qt::green, 11));
}

// Another program rewrites the file between its opening and its reading, as
// `cp` over a picture of the running slideshow does.
void BadPicturesTest::fileChangedAfterItIsOpened_data() {
    // -2 and -3 are codes, for half the size and for a second copy appended; 0 is a real size.
    QTest::addColumn<qint64>("newSize"); // -1: left as it is
    QTest::addColumn<QString>("reason"); // empty: the picture is shown
    QTest::newRow("left as it is") << qint64(-1) << QString();
    QTest::newRow("emptied") << qint64(0) << "a changé pendant sa lecture";
    QTest::newRow("cut to half") << qint64(-2) << "a changé pendant sa lecture";
    QTest::newRow("grown") << qint64(-3) << "a changé pendant sa lecture";
}

void BadPicturesTest::fileChangedAfterItIsOpened() {
    QFETCH(qint64, newSize);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(kFile);
    const QByteArray picture = encoded(plain(QSize(4000, 3000), Qt::green), "JPG", 90);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QCOMPARE(f.write(picture), picture.size());
    // Without the flush, part of the picture could still sit in this object's buffer when
    // PictureFile opens the path, and even the unchanged row would see a change.
    f.flush();

    // Opened before the change and read after it. The change goes through f, which still holds the
    // same file, so the path is not replaced by a new one.
    PictureFile opened(path);
    QVERIFY(opened.error().isEmpty());
    if (newSize == -2) {
        QVERIFY(f.resize(picture.size() / 2));
    } else if (newSize == -3) {
        // The write position is still at the end of the first copy, so this doubles the file. Its
        // beginning remains a complete JPEG, and the growth alone must cause the refusal.
        QVERIFY(f.write(picture) > 0);
        f.flush();
    } else if (newSize >= 0) {
        QVERIFY(f.resize(newSize));
    }
    const PictureLoad loaded = readPicture(opened, kBox);
    if (reason.isEmpty()) {
        QVERIFY2(loaded.ok(), qPrintable(loaded.error));
        QCOMPARE(loaded.image.size(), kBox);
        return;
    }
    // A failed reading hands back no partial image, just the message.
    QVERIFY(loaded.image.isNull());
    QVERIFY2(loaded.error.contains(kFile) && loaded.error.contains(reason), qPrintable(loaded.error));
}

// QImage works without a GUI application, so a QCoreApplication is enough here.
QTEST_GUILESS_MAIN(BadPicturesTest)
#include "tst_badpictures.moc"
