// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Each layer is a library that links only the layers below it, but every target sees the
// source root, so a use across layers that needs only a header would compile and link.
// This test reads every #include of the program's sources and fails on one that goes
// against the arrows of DESIGN.md, naming the file and the line; it also keeps QtWidgets
// out of the model code.
class LayersTest : public QObject {
    Q_OBJECT

  private slots:
    void programIncludesFollowTheArrows();
    void fixtureCrossingsAreReported();
};

namespace {

// The layers each layer may include besides itself: the arrows of DESIGN.md.
const QHash<QString, QSet<QString>> kAllowed = {
    {QStringLiteral("form"), {}},
    {QStringLiteral("science"), {}},
    // Printing on a printer, loaded by the window when a page is first printed.
    {QStringLiteral("printer"), {}},
    // The guided investigations read their steps and measure them on the science.
    {QStringLiteral("investigations"), {QStringLiteral("science")}},
    {QStringLiteral("app"), {QStringLiteral("form")}},
    {QStringLiteral("memo"), {QStringLiteral("app"), QStringLiteral("form")}},
    {QStringLiteral("animations"), {QStringLiteral("app"), QStringLiteral("form")}},
    {QStringLiteral("models"), {QStringLiteral("app"), QStringLiteral("form")}},
    {QStringLiteral("views"), {QStringLiteral("app"), QStringLiteral("form")}},
    // Start-up fills the memo's list of words.
    {QStringLiteral("menus"), {QStringLiteral("app"), QStringLiteral("form"), QStringLiteral("memo")}},
    // The window loads the print module and knows what the module agrees to.
    {QStringLiteral("ui"),
     {QStringLiteral("app"), QStringLiteral("form"), QStringLiteral("science"), QStringLiteral("printer")}},
    // The 700 000-year panel draws the science inside a frame of the Qt rendering.
    {QStringLiteral("paleo"),
     {QStringLiteral("ui"), QStringLiteral("app"), QStringLiteral("form"), QStringLiteral("science"),
      QStringLiteral("investigations")}},
    {QStringLiteral("composition"),
     {QStringLiteral("app"), QStringLiteral("form"), QStringLiteral("science"), QStringLiteral("memo"),
      QStringLiteral("animations"), QStringLiteral("models"), QStringLiteral("views"),
      QStringLiteral("menus"), QStringLiteral("ui"), QStringLiteral("paleo"),
      QStringLiteral("investigations")}},
};

// Model code is tested without a display and never includes QtWidgets.
const QSet<QString> kWithoutWidgets = {
    QStringLiteral("form"),   QStringLiteral("science"), QStringLiteral("investigations"),
    QStringLiteral("app"),    QStringLiteral("memo"),    QStringLiteral("animations"),
    QStringLiteral("models"), QStringLiteral("views"),   QStringLiteral("menus")};

const QRegularExpression kInclude(QStringLiteral(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re"));

QString layerOf(const QString& relativePath) {
    return relativePath.section(QLatin1Char('/'), 0, 0);
}

bool isWidgetsHeader(const QString& header) {
    return header.startsWith(QLatin1String("QtWidgets/")) ||
           (!header.contains(QLatin1Char('/')) &&
            QFileInfo::exists(QStringLiteral(VARIORBE_QTWIDGETS_INCLUDE_DIR "/") + header));
}

// Every include under `root` that goes the wrong way, as "path:line: why".
QStringList crossings(const QDir& root, int* filesRead) {
    QStringList found;
    for (auto layer = kAllowed.cbegin(); layer != kAllowed.cend(); ++layer) {
        QDirIterator files(root.filePath(layer.key()), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString source = root.relativeFilePath(path);
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
                found << source + QStringLiteral(": unreadable");
                continue;
            }
            ++*filesRead;
            int line = 0;
            while (!f.atEnd()) {
                ++line;
                const auto m = kInclude.match(QString::fromUtf8(f.readLine()));
                if (!m.hasMatch()) {
                    continue;
                }
                const QString where =
                    source + QLatin1Char(':') + QString::number(line) + QStringLiteral(": ");
                const QString header = m.captured(2);
                if (m.captured(1) == QLatin1String("<")) {
                    if (kWithoutWidgets.contains(layer.key()) && isWidgetsHeader(header)) {
                        found << where + layer.key() + QStringLiteral(" includes the QtWidgets header ") +
                                     header;
                    }
                    continue;
                }
                // Beside the including file first, then from the source root, as the compiler looks.
                QString target = QDir::cleanPath(QFileInfo(path).dir().filePath(header));
                if (!QFileInfo::exists(target)) {
                    target = QDir::cleanPath(root.filePath(header));
                }
                if (!QFileInfo::exists(target)) {
                    continue; // generated by the build (moc)
                }
                const QString relative = root.relativeFilePath(target);
                const QString to = layerOf(relative);
                if (to != layer.key() && !layer.value().contains(to)) {
                    found << where + layer.key() + QStringLiteral(" may not include ") + relative;
                }
            }
        }
    }
    found.sort();
    return found;
}

} // namespace

void LayersTest::programIncludesFollowTheArrows() {
    int files = 0;
    const QStringList found = crossings(QDir(QStringLiteral(VARIORBE_SOURCE_DIR)), &files);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    // Guards the walk itself: a moved folder must not leave nothing to read.
    QVERIFY2(files > 100, qPrintable(QString::number(files)));
}

void LayersTest::fixtureCrossingsAreReported() {
    int files = 0;
    const QStringList found = crossings(QDir(QStringLiteral(VARIORBE_FIXTURE_DIR)), &files);
    const QStringList expected = {
        QStringLiteral("form/control.h:4: form may not include app/app.h"),
        QStringLiteral("models/plot.cpp:4: models may not include views/sketch.h"),
        QStringLiteral("models/plot.cpp:7: models includes the QtWidgets header QWidget"),
        QStringLiteral("science/orbit.h:4: science may not include form/control.h"),
        QStringLiteral("ui/view.cpp:3: ui may not include paleo/chart.h"),
    };
    QCOMPARE(found, expected);
}

QTEST_GUILESS_MAIN(LayersTest)
#include "tst_layers.moc"
