// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/workingfolder.h"
#include "ui/qtplatform.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace variorbe;

namespace {

// Runs `load` with `dir` as the working directory, as a program started there would.
template <typename Load> PictureLoad startedIn(const QString& dir, Load load) {
    const testing::WorkingFolder started(dir);
    return load();
}

} // namespace

// The real platform opens pictures by bare name in the working directory: the desktop
// entry and run.sh start the program in the picture folder; started elsewhere by hand,
// the error tells which file is missing and where it was looked for.
class WorkingDirectoryTest : public QObject {
    Q_OBJECT

  private slots:
    void picturesAreFoundInThePictureFolder_data();
    void picturesAreFoundInThePictureFolder();
    void startedElsewhereTheErrorNamesFileAndFolder();
};

void WorkingDirectoryTest::picturesAreFoundInThePictureFolder_data() {
    QTest::addColumn<QString>("file");
    for (const char* f : {"oriaxe.jpg", "prec1.jpg", "prec8.jpg", "oblic20.jpg", "oblic25.jpg"}) {
        QTest::newRow(f) << QString::fromLatin1(f);
    }
}

void WorkingDirectoryTest::picturesAreFoundInThePictureFolder() {
    QFETCH(QString, file);
    ui::QtPlatform platform;
    const PictureLoad loaded = startedIn(QStringLiteral(VARIORBE_PICTURE_DIR),
                                         [&] { return platform.loadPicture(file, QSize(100, 80)); });
    QVERIFY2(loaded.ok(), qPrintable(loaded.error));
    QVERIFY(!loaded.image.isNull());
}

void WorkingDirectoryTest::startedElsewhereTheErrorNamesFileAndFolder() {
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    ui::QtPlatform platform;
    const PictureLoad missing = startedIn(elsewhere.path(), [&] {
        return platform.loadPicture(QStringLiteral("oblic20.jpg"), QSize(569, 353));
    });
    QVERIFY(!missing.ok());
    QVERIFY(missing.image.isNull());
    const QString folder = QDir::toNativeSeparators(QDir(elsewhere.path()).absolutePath());
    QVERIFY2(missing.error.contains(QStringLiteral("« ") + folder + QStringLiteral("/oblic20.jpg »")),
             qPrintable(missing.error));
    QVERIFY2(missing.error.contains(QStringLiteral("introuvable dans le dossier ") + folder),
             qPrintable(missing.error));
}

QTEST_MAIN(WorkingDirectoryTest)
#include "tst_workingdirectory.moc"
