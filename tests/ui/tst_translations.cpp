// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's French texts are read from their file when Qt first asks for one: not when installed,
// not while the window is built and shown, and a file that cannot be read leaves Qt's texts in
// English with one warning that names it.
#include "support/windowharness.h"
#include "ui/translations.h"

#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace variorbe;

namespace {

QString qtFrenchFile() {
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_fr.qm"));
}

// Installed for one test, removed however it ends.
struct Installed {
    explicit Installed(const QString& file) : translator(new ui::QtFrenchTranslator(file)) {
        installed = QCoreApplication::installTranslator(translator.get());
    }
    ~Installed() { QCoreApplication::removeTranslator(translator.get()); }
    std::unique_ptr<ui::QtFrenchTranslator> translator;
    bool installed = false;
};

QString cancelText() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Variorbe"), QStringLiteral("?"),
                    QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text();
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

  private slots:
    void readAtTheFirstTextAsked();
    void anUnreadableFileLeavesQtsTextsInEnglish_data();
    void anUnreadableFileLeavesQtsTextsInEnglish();
};

void TranslationsTest::readAtTheFirstTextAsked() {
    const Installed french(qtFrenchFile());
    QVERIFY(french.installed);
    const ui::QtFrenchTranslator* translator = french.translator.get();
    // Installing asks for the writing direction, answered without the file.
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    {
        testing::WindowHarness h;
        QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
        QCoreApplication::processEvents();
        QVERIFY2(!translator->fileRead(), "the window was built and shown without any text of Qt's");
    }
    QCOMPARE(cancelText(), QStringLiteral("Annuler"));
    QVERIFY(translator->fileRead());
}

void TranslationsTest::anUnreadableFileLeavesQtsTextsInEnglish_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("goneBeforeUse");
    QTest::newRow("not a translation") << QByteArray("pas une traduction") << false;
    // Readable when installed, gone when Qt first asks for a text.
    QTest::newRow("gone since installed") << QByteArray() << true;
}

void TranslationsTest::anUnreadableFileLeavesQtsTextsInEnglish() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, goneBeforeUse);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("qtbase_fr.qm"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(contents);
    out.close();
    const Installed french(file);
    QVERIFY(french.installed);
    const ui::QtFrenchTranslator* translator = french.translator.get();
    if (goneBeforeUse) {
        QVERIFY(QFile::remove(file));
    }
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Traductions de Qt illisibles : ") +
                                            QRegularExpression::escape(file) + QStringLiteral(" ;")));
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    // Said once: the next texts are asked for without a word.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Traductions")));
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    QVERIFY(translator->fileRead());
    QVERIFY(translator->isEmpty());
}

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
