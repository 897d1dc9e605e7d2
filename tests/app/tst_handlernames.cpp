// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/form.h"
#include "form/layout.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace variorbe;

// Handlers name controls by string; a misspelt name is found only when its handler
// runs. These tests read every name written in the handler sources and look it up
// in the layout, and check that an unknown name ends the program loudly in every build.
class HandlerNamesTest : public QObject {
    Q_OBJECT

  private slots:
    void everyNameInTheHandlersIsInTheLayout_data();
    void everyNameInTheHandlersIsInTheLayout();
    void unknownNameEndsTheProgramNamingIt();
};

namespace {

// The folders whose code runs as handlers or installs them.
const char* const kHandlerFolders[] = {"app", "animations", "models", "views", "memo", "science"};

// A control name as the layout writes them (kind and number), or a quoted argument of app.on().
const QRegularExpression kControlLiteral(QStringLiteral(
    R"re("((?:Frame|Label|Shape|Line|Image|Text|Combo|Check|Command|HScroll|VScroll|Timer)\d+)")re"));
const QRegularExpression kInstalledName(QStringLiteral(R"re(\.on\(\s*QStringLiteral\("([^"]+)"\))re"));

} // namespace

void HandlerNamesTest::everyNameInTheHandlersIsInTheLayout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    const QDir root(QStringLiteral(VARIORBE_SOURCE_DIR));
    int found = 0;
    for (const char* folder : kHandlerFolders) {
        QDirIterator files(root.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile f(files.next());
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
            const QString text = QString::fromUtf8(f.readAll());
            const QString source = root.relativeFilePath(f.fileName());
            for (const QRegularExpression* re : {&kControlLiteral, &kInstalledName}) {
                auto it = re->globalMatch(text);
                while (it.hasNext()) {
                    const QString name = it.next().captured(1);
                    QTest::addRow("%s in %s", qPrintable(name), qPrintable(source)) << name << source;
                    ++found;
                }
            }
        }
    }
    // Guards the scan itself: a moved folder must not leave nothing to check.
    QVERIFY2(found > 0, "no control name found in the handler sources");
}

void HandlerNamesTest::everyNameInTheHandlersIsInTheLayout() {
    QFETCH(QString, name);
    const Form form(layout::all());
    QVERIFY2(form.find(name) != nullptr || form.find(name, 0) != nullptr,
             qPrintable(name + QStringLiteral(" is not a control of the layout")));
}

void HandlerNamesTest::unknownNameEndsTheProgramNamingIt() {
    if (qEnvironmentVariableIsSet("VARIORBE_ASK_UNKNOWN_NAME")) {
        Form form(layout::all());
        form[QStringLiteral("Lable99")].setVisible(true);
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VARIORBE_ASK_UNKNOWN_NAME"), QStringLiteral("1"));
    // A sanitizer build would report the deliberate abort as a fault of its own.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("handle_abort=0:detect_leaks=0"));
    child.setProcessEnvironment(env);
    // QtTest reports the fatal message on standard output.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("unknownNameEndsTheProgramNamingIt")});
    QVERIFY(child.waitForFinished(30000));
    const QString errors = QString::fromLocal8Bit(child.readAll());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(errors.contains(QStringLiteral("Lable99")), qPrintable(errors));
}

QTEST_GUILESS_MAIN(HandlerNamesTest)
#include "tst_handlernames.moc"
