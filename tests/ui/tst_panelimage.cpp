// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/wholefile.h"
#include "paleo/csvexport.h"
#include "printer/printdialog.h"
#include "science/paleodata.h"
#include "support/childprocess.h"
#include "support/windowharness.h"
#include "ui/accessibility.h"
#include "ui/displaymenu.h"
#include "ui/geometry.h"
#include "ui/panelimage.h"
#include "ui/printermodule.h"
#include "ui/qtplatform.h"
#include "ui/savefolder.h"
#include "ui/statusline.h"
#include "ui/translations.h"
#include "ui/zoomer.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace variorbe;
using variorbe::testing::ChildResult;
using variorbe::testing::runInChild;
using variorbe::testing::WindowHarness;

namespace {

// Where a row asks the writers to save.
enum class Place {
    NewFile,
    OldFile,
    LinkElsewhere,
    ReadOnlyFile,
    FolderNotWritable,
    LinkIntoLockedFolder,
    ReadOnlyDisk,
    FullDisk,
    Fifo,
    MissingFolder,
    OthersLinkInSharedFolder,
    OwnLinkInSharedFolder,
    LongestName,
    LeftOfKilledSave
};

constexpr uid_t kNobody = 65534;
constexpr uid_t kPupil = 4242; // another user, who shares a folder with "nobody"

// A tmpfs of 64 Kio of the test's own, unmounted at the end; not mounted where that is not permitted.
struct SmallDisk {
    QByteArray path;
    bool mounted = false;
    explicit SmallDisk(const QString& where) : path(QFile::encodeName(where)) {
        QDir().mkpath(where);
        mounted = mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (mounted) {
            umount2(path.constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool makeReadOnly() const {
        return mount("tmpfs", path.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                     "size=64k") == 0;
    }
    // Fills every free block.
    bool fill() const {
        const int fd = open((path + "/remplissage").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const QByteArray block(4096, 'x');
        while (fd >= 0 && write(fd, block.constData(), std::size_t(block.size())) > 0) {
        }
        const bool full = errno == ENOSPC;
        close(fd);
        return full;
    }
};

bool makeFile(const QString& path, const QByteArray& content, uid_t owner = 0, mode_t mode = 0644) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) {
        return false;
    }
    f.close();
    const QByteArray name = QFile::encodeName(path);
    return chown(name.constData(), owner, owner) == 0 && chmod(name.constData(), mode) == 0;
}

bool makeFolder(const QString& path, uid_t owner = 0, mode_t mode = 0755) {
    const QByteArray name = QFile::encodeName(path);
    return QDir().mkpath(path) && chown(name.constData(), owner, owner) == 0 &&
           chmod(name.constData(), mode) == 0;
}

bool makeLink(const QString& target, const QString& link, uid_t owner) {
    return QFile::link(target, link) && lchown(QFile::encodeName(link).constData(), owner, owner) == 0;
}

// The hidden files of a folder: the temporary files of a save.
QStringList hiddenFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

// A save of "nobody" killed with kill -9 while it writes, as the end of a session or a
// crash would: the file size limit stops it at 4 Kio.
bool killSaveMidway(const QString& path) {
    const ChildResult killed = runInChild(
        [&] {
            std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            return writeWholeFile(path, QByteArray(1 << 16, 'x')).toUtf8();
        },
        true);
    return killed.status == ChildResult::Failed;
}

// A regular file's bytes; nothing else is opened (a FIFO would block).
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return QFileInfo(path).isFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage gradient() {
    QImage image(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x * 255 / 299, y * 255 / 199, 128));
        }
    }
    return image;
}

// The first picture in a PDF, as Qt writes one drawn without loss: 8-bit RGB, deflated. A null
// image when there is none, or when it was written otherwise (JPEG).
QImage pictureIn(const QByteArray& pdf) {
    const qsizetype at = pdf.indexOf("/Subtype /Image\n");
    const qsizetype start = at < 0 ? -1 : pdf.indexOf(">>\nstream\n", at);
    const qsizetype end = start < 0 ? -1 : pdf.indexOf("endstream", start);
    if (end < 0) {
        return {};
    }
    const QString head = QString::fromLatin1(pdf.mid(at, start - at));
    static const QRegularExpression size(QStringLiteral("/Width (\\d+)\n/Height (\\d+)\n"));
    const QRegularExpressionMatch m = size.match(head);
    if (!m.hasMatch() || !head.contains(QStringLiteral("/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n")) ||
        !head.contains(QStringLiteral("/Filter /FlateDecode\n"))) {
        return {};
    }
    const int width = m.captured(1).toInt();
    const int height = m.captured(2).toInt();
    const qsizetype bytes = qsizetype(width) * height * 3;
    // qUncompress wants the size first, big-endian; zlib ignores the line end after the data.
    QByteArray deflated(4, '\0');
    for (int i = 0; i < 4; ++i) {
        deflated[i] = char((bytes >> (24 - 8 * i)) & 0xFF);
    }
    deflated += pdf.mid(start + 10, end - start - 10);
    const QByteArray raw = qUncompress(deflated);
    if (raw.size() != bytes) {
        return {};
    }
    return QImage(reinterpret_cast<const uchar*>(raw.constData()), width, height, width * 3,
                  QImage::Format_RGB888)
        .copy();
}

// The size of a PDF's first page in points.
QSize pageSize(const QByteArray& pdf) {
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
    return m.hasMatch() ? QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble())) : QSize();
}

qsizetype pagesIn(const QByteArray& pdf) {
    return pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ");
}

// What the combo boxes of a dialog offer that leads into a file.
QStringList fileChoices(const QWidget& dialog) {
    QStringList found;
    for (const QComboBox* combo : dialog.findChildren<QComboBox*>()) {
        for (int i = 0; i < combo->count(); ++i) {
            const QString item = combo->itemText(i);
            for (const char* word : {"PDF", "file", "fichier"}) {
                if (item.contains(QLatin1String(word), Qt::CaseInsensitive)) {
                    found << item;
                    break;
                }
            }
        }
    }
    return found;
}

} // namespace

class PanelImageTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void imageIsThePanelAtTwiceTheScale_data();
    void imageIsThePanelAtTwiceTheScale();
    void pngIsWrittenWholeOrNotAtAll();
    void printedIntoOnePdfPage_data();
    void printedIntoOnePdfPage();
    void everyWriterKeepsTheOldFileOrReplacesItWhole_data();
    void everyWriterKeepsTheOldFileOrReplacesItWhole();
    void errorBoxesStayWithinTheScreen_data();
    void errorBoxesStayWithinTheScreen();
    void printDialogOffersNoFile();
    void programStartsWithoutPrinting();
    void printerModuleIsTheOneBesideTheProgram_data();
    void printerModuleIsTheOneBesideTheProgram();
    void printCommandAlwaysAnswers();
    void pdfExportFromTheMenu_data();
    void pdfExportFromTheMenu();
    void fileDialogLeavesNoSettingsBehind_data();
    void fileDialogLeavesNoSettingsBehind();
    void standardDialogsReadFrench();
    void saveFolderIsTheLastOneOrTheDocuments_data();
    void saveFolderIsTheLastOneOrTheDocuments();
    void copyAndSaveAreConfirmed();

  private:
    QTemporaryDir config_; // the user's configuration folder
};

void PanelImageTest::initTestCase() {
    // Before any QSettings reads it.
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
}

void PanelImageTest::imageIsThePanelAtTwiceTheScale_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("strip");
    QTest::newRow("100 %, panel alone") << 1.0 << false;
    QTest::newRow("150 %, with the commentary strip") << 1.5 << true;
    QTest::newRow("400 %: finer than the screen, at most 4096 pixels") << 4.0 << false;
    // A fit on an 8K screen: twice the screen would be some 12 000 pixels wide.
    QTest::newRow("600 %: drawn at the screen's scale, then reduced to 4096 pixels") << 6.0 << true;
}

void PanelImageTest::imageIsThePanelAtTwiceTheScale() {
    QFETCH(double, zoom);
    QFETCH(bool, strip);
    WindowHarness h;
    QCOMPARE(ui::shownPanel(h.app->form()), nullptr); // the about box alone is no panel
    h.window->zoomer().setStep(zoom);
    h.click("influence");
    h.click("equinoxe");
    h["Frame5"].setVisible(strip);
    h.app->flush();
    const Control* panel = ui::shownPanel(h.app->form());
    QVERIFY(panel != nullptr);
    QCOMPARE(panel->name(), QStringLiteral("Frame9"));
    QCOMPARE(ui::defaultImageName(*panel), QStringLiteral("Influence de l'angle de l'axe.png"));

    const QImage image = ui::panelImage(h.window->view(), h.app->form(), *panel);
    QRect bounds = h.window->scale().boxRect(*panel);
    if (strip) {
        bounds |= h.window->scale().boxRect(h["Frame5"]);
    }
    double scale = 2;
    if (std::max(bounds.width(), bounds.height()) * 2 <= ui::kMaxImageSide) {
        QCOMPARE(image.size(), bounds.size() * 2);
    } else {
        // The longest side at the cap, the proportions kept.
        QCOMPARE(std::max(image.width(), image.height()), ui::kMaxImageSide);
        scale = double(image.width()) / bounds.width();
        QVERIFY(qAbs(image.height() - bounds.height() * scale) <= 1);
        QVERIFY(scale < 2);
    }
    // The Earth's blue disc, drawn on the finer grid, at its place; the about box, over the panel on
    // screen, is not in it.
    const QRect earth = h.window->scale()
                            .figureRect(h["Shape8"])
                            .translated(h.window->scale().boxRect(*panel).topLeft() - bounds.topLeft());
    // At a large zoom the black line through the centre is wider: the capped rows look to its left.
    const double left = scale == 2 ? 0 : -earth.width() * scale / 4;
    QCOMPARE(image.pixelColor(
                 (QPointF(earth.center()) * scale + QPointF(left, earth.height() * scale / 4)).toPoint()),
             QColor(0, 0, 0xFF));
    const QRect about = h.window->scale().boxRect(h["Frame14"]).translated(-bounds.topLeft());
    QVERIFY(image.pixelColor((QPointF(about.center()) * scale).toPoint()) != QColor(0xF0, 0xF0, 0xF0));
    if (strip) {
        const QRect below = h.window->scale().boxRect(h["Frame5"]).translated(-bounds.topLeft());
        QCOMPARE(image.pixelColor((QPointF(below.bottomLeft()) * scale + QPointF(40, -40)).toPoint()),
                 ui::toQColor(h["Frame5"].backColor()));
    }
}

void PanelImageTest::pngIsWrittenWholeOrNotAtAll() {
    QTemporaryDir dir;
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("Effet des variations d'obliquité.png"));
    QCOMPARE(ui::savePng(image, path), QString());
    QImage back(path);
    QCOMPARE(back.size(), QSize(300, 200));
    QCOMPARE(back.pixelColor(150, 100), QColor(Qt::blue));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    // A folder that cannot hold the file (a file stands in its place): the error names
    // the file, and nothing is left behind.
    const QString notAFolder = dir.filePath(QStringLiteral("notes.txt"));
    QFile blocker(notAFolder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString refused = notAFolder + QStringLiteral("/panneau.png");
    const QString error = ui::savePng(image, refused);
    QVERIFY2(error.startsWith(QStringLiteral("Impossible d'enregistrer l'image dans « ")), qPrintable(error));
    QVERIFY(error.contains(refused));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void PanelImageTest::printedIntoOnePdfPage_data() {
    QTest::addColumn<bool>("panel");
    QTest::addColumn<QSize>("page"); // in points
    QTest::newRow("the panel, wider than tall: A4 landscape") << true << QSize(842, 595);
    QTest::newRow("a picture taller than wide: A4 portrait") << false << QSize(595, 842);
}

void PanelImageTest::printedIntoOnePdfPage() {
    QFETCH(bool, panel);
    QFETCH(QSize, page);
    WindowHarness h;
    h.click("ob");
    QImage image = gradient().transformed(QTransform().rotate(90)).convertToFormat(QImage::Format_RGB32);
    if (panel) {
        const Control* shown = ui::shownPanel(h.app->form());
        QVERIFY(shown != nullptr);
        image = ui::panelImage(h.window->view(), h.app->form(), *shown);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("panneau.pdf"));
    QCOMPARE(ui::savePdf(pdf, image, h["Form1"].caption(), QDate(2026, 12, 13)), QString());
    const QByteArray bytes = contentOf(pdf);
    QVERIFY(bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF"));
    QCOMPARE(pagesIn(bytes), 1);
    QCOMPARE(pageSize(bytes), page);
    // The picture itself, pixel for pixel: neither reduced nor blurred by JPEG.
    QCOMPARE(pictureIn(bytes), image.convertToFormat(QImage::Format_RGB888));
}

// One table for the three writers: whatever the place, the file is written whole, or the
// old one stays as it was with no temporary file left, and the French reason says why.
void PanelImageTest::everyWriterKeepsTheOldFileOrReplacesItWhole_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("reason"); // empty: written
    const QList<std::tuple<const char*, Place, const char*>> places = {
        {"new file", Place::NewFile, ""},
        {"existing file replaced", Place::OldFile, ""},
        {"link followed, the link kept", Place::LinkElsewhere, ""},
        {"read-only file in a writable folder", Place::ReadOnlyFile,
         "le fichier existant est en lecture seule"},
        {"folder not writable", Place::FolderNotWritable, "l'écriture n'est pas permise dans le dossier « "},
        {"link to a file in a folder not writable", Place::LinkIntoLockedFolder, "(c'est un lien vers « "},
        {"read-only disk", Place::ReadOnlyDisk, "est en lecture seule (clé protégée"},
        {"full disk", Place::FullDisk, "le disque est plein"},
        {"FIFO", Place::Fifo, "c'est un tube nommé (FIFO), pas un fichier"},
        {"missing folder", Place::MissingFolder, "n'existe pas"},
        {"another user's link in a shared folder, to the user's file", Place::OthersLinkInSharedFolder,
         " » est un lien qui appartient à un autre utilisateur"},
        {"the user's own link in a shared folder followed", Place::OwnLinkInSharedFolder, ""},
        {"a name of 255 bytes", Place::LongestName, ""},
        {"the temporary file of a save killed earlier removed", Place::LeftOfKilledSave, ""},
    };
    for (const char* writer : {"csv", "png", "pdf"}) {
        for (const auto& [name, place, reason] : places) {
            QTest::addRow("%s: %s", writer, name) << writer << int(place) << QString::fromUtf8(reason);
        }
    }
}

void PanelImageTest::everyWriterKeepsTheOldFileOrReplacesItWhole() {
    QFETCH(QString, writer);
    QFETCH(int, place);
    QFETCH(QString, reason);
    if (geteuid() != 0) {
        QSKIP("files of another user and a tmpfs of the test's own need root");
    }
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(makeFolder(tmp.path()));
    const QString dir = tmp.path();
    const QByteArray old = "ancien contenu\n";
    QString target = dir + QStringLiteral("/panneau");
    QString real; // the file a link names
    bool asNobody = false;
    std::optional<SmallDisk> disk;
    switch (Place(place)) {
    case Place::NewFile:
        break;
    case Place::OldFile:
        QVERIFY(makeFile(target, old));
        break;
    case Place::LinkElsewhere:
    case Place::LinkIntoLockedFolder:
        asNobody = Place(place) == Place::LinkIntoLockedFolder;
        QVERIFY(makeFolder(dir + QStringLiteral("/autre")));
        QVERIFY(makeFolder(dir + QStringLiteral("/moi"), kNobody));
        real = dir + QStringLiteral("/autre/vrai");
        QVERIFY(makeFile(real, old, kNobody));
        target = dir + QStringLiteral("/moi/lien");
        QVERIFY(QFile::link(real, target));
        break;
    case Place::ReadOnlyFile:
        asNobody = true;
        QVERIFY(makeFolder(dir + QStringLiteral("/moi"), kNobody));
        target = dir + QStringLiteral("/moi/panneau");
        QVERIFY(makeFile(target, old, kNobody, 0444));
        break;
    case Place::FolderNotWritable:
        asNobody = true;
        break;
    case Place::ReadOnlyDisk:
    case Place::FullDisk:
        disk.emplace(dir + QStringLiteral("/disque"));
        if (!disk->mounted) {
            QSKIP("mounting a tmpfs is not permitted here");
        }
        target = dir + QStringLiteral("/disque/panneau");
        QVERIFY(makeFile(target, old));
        QVERIFY(Place(place) == Place::ReadOnlyDisk ? disk->makeReadOnly() : disk->fill());
        break;
    case Place::Fifo:
        QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0644), 0);
        break;
    case Place::MissingFolder:
        target = dir + QStringLiteral("/absent/panneau");
        break;
    case Place::OthersLinkInSharedFolder:
    case Place::OwnLinkInSharedFolder:
        // The user "nobody" saves under a name that a link already holds in a folder all may write.
        asNobody = true;
        QVERIFY(makeFolder(dir + QStringLiteral("/moi"), kNobody));
        real = dir + QStringLiteral("/moi/vrai");
        QVERIFY(makeFile(real, old, kNobody));
        QVERIFY(makeFolder(dir + QStringLiteral("/partage"), 0, 01777));
        target = dir + QStringLiteral("/partage/panneau");
        QVERIFY(makeLink(real, target, Place(place) == Place::OwnLinkInSharedFolder ? kNobody : kPupil));
        break;
    case Place::LongestName: {
        const QString name = QString(121, QChar(0xE9)) + QStringLiteral("-panneau-0000");
        QCOMPARE(QFile::encodeName(name).size(), 255);
        target = dir + QLatin1Char('/') + name;
        QVERIFY(makeFile(target, old));
        break;
    }
    case Place::LeftOfKilledSave: {
        asNobody = true;
        QVERIFY(makeFolder(dir + QStringLiteral("/moi"), kNobody));
        target = dir + QStringLiteral("/moi/panneau");
        QVERIFY(makeFile(target, old, kNobody));
        QVERIFY(killSaveMidway(target));
        QCOMPARE(contentOf(target), old);
        const QStringList left = hiddenFiles(dir + QStringLiteral("/moi"));
        QCOMPARE(left.size(), 1);
        // Killed a minute ago.
        timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
        clock_gettime(CLOCK_REALTIME, &times[1]);
        times[1].tv_sec -= 60;
        QCOMPARE(utimensat(AT_FDCWD,
                           QFile::encodeName(dir + QStringLiteral("/moi/") + left.front()).constData(), times,
                           AT_SYMLINK_NOFOLLOW),
                 0);
        break;
    }
    }
    const QString written = real.isEmpty() ? target : real;
    const QByteArray before = contentOf(written);

    const QImage image = gradient();
    const QByteArray csv =
        paleo::exportCsv(*science::bundledPaleoData().data, 65, science::SeasonDay::JuneSolstice);
    // In a child that is killed if it waits: nothing may block on a FIFO.
    const ChildResult got = runInChild(
        [&] {
            if (writer == u"csv") {
                return writeWholeFile(target, csv).toUtf8();
            }
            if (writer == u"png") {
                return ui::savePng(image, target).toUtf8();
            }
            return ui::savePdf(target, image, QStringLiteral("Titre"), QDate(2026, 12, 14)).toUtf8();
        },
        asNobody);
    if (got.status == ChildResult::NotNobody) {
        QSKIP("run as root without becoming \"nobody\"");
    }
    QVERIFY2(got.status == ChildResult::Done, got.status == ChildResult::TimedOut ? "blocked" : "failed");
    const QString error = QString::fromUtf8(got.out);

    const QByteArray after = contentOf(written);
    if (reason.isEmpty()) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        if (writer == u"csv") {
            QCOMPARE(after, csv);
        } else if (writer == u"png") {
            QCOMPARE(QImage::fromData(after, "PNG").convertToFormat(QImage::Format_RGB32), image);
        } else {
            QVERIFY(after.startsWith("%PDF-") && after.trimmed().endsWith("%%EOF"));
        }
        if (!real.isEmpty()) {
            QVERIFY(QFileInfo(target).isSymLink());
        }
    } else {
        const QString start = writer == u"csv"   ? QStringLiteral("Impossible d'enregistrer le fichier « ")
                              : writer == u"png" ? QStringLiteral("Impossible d'enregistrer l'image dans « ")
                                                 : QStringLiteral("Impossible d'enregistrer le PDF dans « ");
        QVERIFY2(error.startsWith(start + target + QStringLiteral(" » : ")) && error.contains(reason) &&
                     error.endsWith(QLatin1Char('.')),
                 qPrintable(error));
        QCOMPARE(after, before);
        if (!real.isEmpty()) {
            QVERIFY(QFileInfo(target).isSymLink());
        }
        if (Place(place) == Place::Fifo) {
            struct stat st {};
            QVERIFY(lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
        }
    }
    // No temporary file left beside the target, nor beside the file a link names.
    for (const QString& folder : {QFileInfo(target).absolutePath(), QFileInfo(written).absolutePath()}) {
        const QStringList hidden = hiddenFiles(folder);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(' ')));
    }
}

// An error naming a long path wraps inside a box no wider than the screen, every letter shown:
// the box of a failed save, and those the platform shows for the panels.
void PanelImageTest::errorBoxesStayWithinTheScreen_data() {
    QTest::addColumn<bool>("platform");
    QTest::newRow("the panel's picture saved into a missing folder") << false;
    QTest::newRow("an error the platform shows") << true;
}

void PanelImageTest::errorBoxesStayWithinTheScreen() {
    QFETCH(bool, platform);
    WindowHarness h;
    h.click("ob");
    QTemporaryDir dir;
    // Some 230 letters with neither space nor dash: nowhere a line may end.
    const QString folder = dir.filePath(QStringLiteral("Variations_de_l_obliquite_").repeated(9));
    const QString path = folder + QStringLiteral("/panneau.png");
    const QString message =
        QStringLiteral("Impossible d'enregistrer l'image dans « %1 » : le dossier « %2 » n'existe pas.")
            .arg(path, folder);
    struct Seen {
        QString text;
        int width = 0;
        int screenWidth = 0;
        QSize label;
        QSize needed;
    };
    std::optional<Seen> seen;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        Seen s{box->text(), box->frameGeometry().width(), box->screen()->availableGeometry().width(), {}, {}};
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == box->text()) {
                s.label = label->size();
                s.needed =
                    label->fontMetrics()
                        .boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text())
                        .size();
            }
        }
        seen = s;
        box->accept();
    });
    user.start();
    if (platform) {
        ui::QtPlatform shower;
        shower.setWindow(h.window.get(), h.window->scale());
        shower.showError(message);
    } else {
        h.window->displayMenu().askSavePath = [&](const QString&) { return path; };
        h.window->displayMenu().action(QStringLiteral("enregistrer"))->trigger();
    }
    user.stop();
    QVERIFY(seen.has_value());
    QCOMPARE(QString(seen->text).remove(QChar(0x200B)), message);
    QVERIFY2(seen->width <= seen->screenWidth,
             qPrintable(
                 QStringLiteral("box %1 px wide on a screen of %2").arg(seen->width).arg(seen->screenWidth)));
    QVERIFY2(!seen->label.isEmpty() && seen->needed.width() <= seen->label.width() &&
                 seen->needed.height() <= seen->label.height(),
             qPrintable(QStringLiteral("text of %1×%2 px in a label of %3×%4")
                            .arg(seen->needed.width())
                            .arg(seen->needed.height())
                            .arg(seen->label.width())
                            .arg(seen->label.height())));
}

namespace {

// What the program's announcements made a screen reader read, in order.
QStringList gHeard;
void hear(QAccessibleEvent& event) {
    if (QAccessibleInterface* iface = event.accessibleInterface()) {
        gHeard << iface->text(QAccessible::Name);
    }
}

// The folder save dialogs offer before any save: the documents folder where there is one.
QString documentsOrHome() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

void PanelImageTest::saveFolderIsTheLastOneOrTheDocuments_data() {
    QTest::addColumn<QString>("last");      // "" none, "gone" removed since, "here" a folder
    QTest::addColumn<QString>("documents"); // "", "gone" or "here"
    QTest::addColumn<QString>("expected");  // "last", "documents" or "home"
    QTest::newRow("the last folder saved to") << "here"
                                              << "here"
                                              << "last";
    QTest::newRow("none saved to yet: the documents") << ""
                                                      << "here"
                                                      << "documents";
    QTest::newRow("the last one removed since: the documents") << "gone"
                                                               << "here"
                                                               << "documents";
    QTest::newRow("no documents folder: home") << ""
                                               << "gone"
                                               << "home";
    QTest::newRow("no documents folder known: home") << "gone"
                                                     << ""
                                                     << "home";
}

// Never the program's own folder: the last one of the session, else the user's documents, else home.
void PanelImageTest::saveFolderIsTheLastOneOrTheDocuments() {
    QFETCH(QString, last);
    QFETCH(QString, documents);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString here = dir.filePath(QStringLiteral("ici"));
    const QString there = dir.filePath(QStringLiteral("documents"));
    QVERIFY(QDir().mkpath(here) && QDir().mkpath(there));
    const auto folder = [&](const QString& kind, const QString& made) {
        return kind == QLatin1String("here")   ? made
               : kind == QLatin1String("gone") ? dir.filePath(QStringLiteral("parti"))
                                               : QString();
    };
    const QString home = dir.filePath(QStringLiteral("maison"));
    const QString picked = ui::pickSaveFolder(folder(last, here), folder(documents, there), home);
    QCOMPARE(picked, expected == QLatin1String("last")        ? here
                     : expected == QLatin1String("documents") ? there
                                                              : home);
}

// A copy and a save that went well say so in a short line, heard by screen readers; a save that
// failed says only its error. The next save dialog opens where the last file went.
void PanelImageTest::copyAndSaveAreConfirmed() {
    WindowHarness h;
    h.click("ob");
    gHeard.clear();
    ui::setAnnouncementListener(hear);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("obliquité.png"));
    QStringList suggested;
    QString answer = target;
    h.window->displayMenu().askSavePath = [&](const QString& path) {
        suggested << path;
        return answer;
    };
    QVERIFY(ui::confirmationShown(h.window.get()).isEmpty());
    h.window->displayMenu().action(QStringLiteral("enregistrer"))->trigger();
    QVERIFY(QFileInfo(target).isFile());
    const QString saved = QStringLiteral("Image enregistrée dans « %1 ».").arg(target);
    QCOMPARE(ui::confirmationShown(h.window.get()), saved);
    QCOMPARE(gHeard, QStringList{saved});
    QCOMPARE(suggested.takeFirst(),
             QDir(documentsOrHome()).filePath(QStringLiteral("Modification de l'obliquité.png")));

    h.window->displayMenu().action(QStringLiteral("copier"))->trigger();
    const QString copied =
        QStringLiteral("Image du panneau « Modification de l'obliquité » copiée dans le presse-papiers.");
    QCOMPARE(ui::confirmationShown(h.window.get()), copied);
    QCOMPARE(gHeard, (QStringList{saved, copied}));

    // Into a folder that is not there: the error box alone, closed by the user.
    answer = dir.filePath(QStringLiteral("absent/obliquité.png"));
    QStringList boxes;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->accept();
        }
    });
    user.start();
    h.window->displayMenu().action(QStringLiteral("enregistrer"))->trigger();
    user.stop();
    ui::setAnnouncementListener(nullptr);
    QCOMPARE(suggested.takeFirst(),
             QDir(dir.path()).filePath(QStringLiteral("Modification de l'obliquité.png")));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(gHeard.size(), 2);
    QCOMPARE(ui::saveFolder(), dir.path());
}

// Printing goes to a printer only: a PDF file is made by "Exporter en PDF…", through the
// program's one writer. A dialog that offered a file again would open whatever name it is given.
void PanelImageTest::printDialogOffersNoFile() {
    QPrinter printer(QPrinter::HighResolution);
    const auto dialog = printer::printDialog(printer, QStringLiteral("Imprimer le panneau"), nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Imprimer le panneau"));
    QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintToFile));
    // The dialog fills its lists when it is shown.
    dialog->show();
    const QStringList offered = fileChoices(*dialog);
    const bool lists = !dialog->findChildren<QComboBox*>().isEmpty();
    dialog->hide();
    QVERIFY2(lists, "the print dialog has changed: no list to look into");
    QVERIFY2(offered.isEmpty(), qPrintable(offered.join('\n')));
}

// Qt's printing library costs every start-up time and memory: the program is linked without it,
// which comes with the print module when a page is first printed.
void PanelImageTest::programStartsWithoutPrinting() {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), QStringLiteral(VARIORBE_PROGRAM)});
    QVERIFY2(readelf.waitForFinished() && readelf.exitCode() == 0, qPrintable(readelf.errorString()));
    const QString needed = QString::fromUtf8(readelf.readAllStandardOutput());
    QVERIFY2(needed.contains(QStringLiteral("libQt6Widgets")), qPrintable(needed));
    QVERIFY2(!needed.contains(QStringLiteral("PrintSupport")), qPrintable(needed));
}

// The module is taken from one folder only, and refused with the reason when it is missing, is no
// module or was built for another version.
void PanelImageTest::printerModuleIsTheOneBesideTheProgram_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileText"); // written as the module's file when not empty
    QTest::addColumn<QString>("error");    // what the reason says, empty when the module loads
    QTest::newRow("beside the program") << QCoreApplication::applicationDirPath() << QString() << QString();
    QTest::newRow("missing") << QString() << QString()
                             << QStringLiteral("est introuvable. Réinstallez Variorbe.");
    QTest::newRow("not a module") << QString() << QStringLiteral("pas un module")
                                  << QStringLiteral("n'a pas pu être chargé");
    QTest::newRow("another version") << QStringLiteral(VARIORBE_OTHER_PRINTER_DIR) << QString()
                                     << QStringLiteral(
                                            "ne correspond pas à ce programme (Variorbe 0.0-essai");
}

void PanelImageTest::printerModuleIsTheOneBesideTheProgram() {
    QFETCH(QString, folder);
    QFETCH(QString, fileText);
    QFETCH(QString, error);
    QTemporaryDir dir;
    if (folder.isEmpty()) {
        folder = dir.path();
    }
    if (!fileText.isEmpty()) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(printer::kModuleFile)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(fileText.toUtf8()) > 0);
    }
    const ui::PrinterModule module = ui::loadPrinterModule(folder);
    if (error.isEmpty()) {
        QVERIFY2(module.print != nullptr, qPrintable(module.error));
        QVERIFY(module.error.isEmpty());
        return;
    }
    QVERIFY(module.print == nullptr);
    QVERIFY2(
        module.error.startsWith(QStringLiteral("Impossible d'imprimer : le module d'impression « %1")
                                    .arg(QDir(folder).filePath(QString::fromLatin1(printer::kModuleFile)))),
        qPrintable(module.error));
    QVERIFY2(module.error.contains(error), qPrintable(module.error));
}

// "Imprimer le panneau…" always answers: the dialog of the printers, or on a computer without
// any, a French box that says so and names the command that makes the PDF file.
void PanelImageTest::printCommandAlwaysAnswers() {
    WindowHarness h;
    h.click("ob");
    QStringList boxes;
    QStringList offered; // what the print dialogs offered that leads into a file
    int printDialogs = 0;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
        } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            ++printDialogs;
            offered << fileChoices(*dialog);
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    });
    user.start();
    h.window->displayMenu().action(QStringLiteral("imprimer"))->trigger();
    user.stop();
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        QCOMPARE(printDialogs, 0);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.front().startsWith(QStringLiteral("Aucune imprimante")) &&
                     boxes.front().contains(QStringLiteral("« Exporter en PDF… »")),
                 qPrintable(boxes.front()));
    } else {
        QCOMPARE(printDialogs, 1);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));
        QVERIFY2(offered.isEmpty(), qPrintable(offered.join('\n')));
    }
}

// "Exporter en PDF…" with the file dialog answered by the test. Into a FIFO the PDF is refused in
// French before anything is opened: a reader drains the FIFO meanwhile, so that a regression fails
// the test rather than holding it.
enum class Answer { Fifo, NewFile, Cancel };

void PanelImageTest::pdfExportFromTheMenu_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("FIFO refused") << int(Answer::Fifo);
    QTest::newRow("new file: one page with the panel") << int(Answer::NewFile);
    QTest::newRow("dialog cancelled: nothing written") << int(Answer::Cancel);
}

void PanelImageTest::pdfExportFromTheMenu() {
    QFETCH(int, answer);
    WindowHarness h;
    h.click("influence");
    h.click("equinoxe");
    const Control* panel = ui::shownPanel(h.app->form());
    QVERIFY(panel != nullptr);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("panneau.pdf"));
    int reader = -1;
    std::atomic<bool> stop = false;
    std::atomic<qint64> received = 0;
    std::thread drain;
    if (Answer(answer) == Answer::Fifo) {
        QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0644), 0);
        reader = open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);
        drain = std::thread([&] {
            char chunk[4096];
            while (!stop) {
                const ssize_t n = read(reader, chunk, sizeof chunk);
                if (n > 0) {
                    received += n;
                } else {
                    usleep(5000);
                }
            }
        });
    }
    QStringList suggested;
    h.window->displayMenu().askSavePath = [&](const QString& path) {
        suggested << path;
        return Answer(answer) == Answer::Cancel ? QString() : target;
    };
    // A user who reads and closes whatever box comes: the test ends whatever the command does.
    QStringList answers;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            answers << box->text();
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    });
    user.start();
    h.window->displayMenu().action(QStringLiteral("exporterPdf"))->trigger();
    user.stop();
    stop = true;
    if (drain.joinable()) {
        drain.join();
        close(reader);
    }
    // Where the last file went, while that folder is there: the rows before removed theirs.
    QCOMPARE(
        suggested,
        QStringList{QDir(documentsOrHome()).filePath(QStringLiteral("Influence de l'angle de l'axe.pdf"))});
    switch (Answer(answer)) {
    case Answer::Fifo: {
        QCOMPARE(answers.size(), 1);
        QVERIFY2(
            answers.front().startsWith(
                QStringLiteral("Impossible d'enregistrer le PDF dans « %1 » : c'est un tube nommé (FIFO)")
                    .arg(target)),
            qPrintable(answers.front()));
        QCOMPARE(qint64(received), qint64(0));
        struct stat st {};
        QVERIFY(lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
        break;
    }
    case Answer::NewFile: {
        QVERIFY2(answers.isEmpty(), qPrintable(answers.join('\n')));
        QCOMPARE(ui::confirmationShown(h.window.get()),
                 QStringLiteral("PDF enregistré dans « %1 ».").arg(target));
        const QByteArray pdf = contentOf(target);
        QVERIFY(pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF"));
        QCOMPARE(pagesIn(pdf), 1);
        QCOMPARE(
            pictureIn(pdf),
            ui::panelImage(h.window->view(), h.app->form(), *panel).convertToFormat(QImage::Format_RGB888));
        break;
    }
    case Answer::Cancel:
        QVERIFY2(answers.isEmpty(), qPrintable(answers.join('\n')));
        QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        break;
    }
}

// The program writes nothing but the files the user saves: Qt's file dialog keeps its
// history in QtProject.conf under the user's configuration folder.
// Both commands open it, each with the kind of file it writes.
void PanelImageTest::fileDialogLeavesNoSettingsBehind_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("filter");
    QTest::newRow("PNG image") << QStringLiteral("enregistrer") << QStringLiteral("Image PNG (*.png)");
    QTest::newRow("PDF document") << QStringLiteral("exporterPdf") << QStringLiteral("Document PDF (*.pdf)");
}

void PanelImageTest::fileDialogLeavesNoSettingsBehind() {
    QFETCH(QString, action);
    QFETCH(QString, filter);
    WindowHarness h;
    h.click("ob");
    QStringList filters;
    // The user closes the dialog once it is up.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            filters = dialog->nameFilters();
            dialog->reject();
        }
    });
    h.window->displayMenu().action(action)->trigger();
    QCOMPARE(filters, QStringList{filter});
    const QStringList left =
        QDir(config_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
}

void PanelImageTest::standardDialogsReadFrench() {
    QVERIFY(ui::installQtTranslations(*qApp));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Variorbe"), QStringLiteral("?"),
                    QMessageBox::Save | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Annuler"));
    QCOMPARE(box.button(QMessageBox::Save)->text(), QStringLiteral("Enregistrer"));
}

QTEST_MAIN(PanelImageTest)
#include "tst_panelimage.moc"
