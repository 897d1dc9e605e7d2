// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/form.h"
#include "form/layout.h"
#include "support/fakeplatform.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace variorbe;

// Handlers name controls by string; a misspelt name would be found only when its handler
// runs. App::on checks each name as it is installed, and every harness installs the whole
// program, table-driven names included. These tests check that check, read every name
// written in the handler sources and look it up in the layout, and check that an unknown
// name ends the program loudly in every build.
class HandlerNamesTest : public QObject {
    Q_OBJECT

  private slots:
    void everyNameInTheHandlersIsInTheLayout_data();
    void everyNameInTheHandlersIsInTheLayout();
    void unknownNameEndsTheProgramNamingIt();
    void faultyInstallEndsTheProgramNamingTheControl_data();
    void faultyInstallEndsTheProgramNamingTheControl();
};

namespace {

// The folders whose code runs as handlers or installs them.
const char* const kHandlerFolders[] = {"app",  "animations", "models",      "views",
                                       "memo", "menus",      "composition", "science"};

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
            // Only tests put a stand-in in place of a handler: the program installs each once.
            QVERIFY2(source.startsWith(QLatin1String("app/app.")) ||
                         !text.contains(QLatin1String("replaceHandler")),
                     qPrintable(source + QStringLiteral(" replaces a handler")));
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

namespace {

// Runs one test function of this binary again in a child process told by `mode` to do
// the faulty thing; returns what it printed, or fails unless it ended in an abort.
QString crashOfChild(const char* function, const QString& mode) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VARIORBE_FAULT"), mode);
    // A sanitizer build would report the deliberate abort as a fault of its own.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("handle_abort=0:detect_leaks=0"));
    child.setProcessEnvironment(env);
    // QtTest reports the fatal message on standard output.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(function)});
    if (!child.waitForFinished(30000)) {
        return QStringLiteral("child did not finish");
    }
    const QString output = QString::fromLocal8Bit(child.readAll());
    return child.exitStatus() == QProcess::CrashExit ? output : QStringLiteral("no abort: ") + output;
}

} // namespace

void HandlerNamesTest::unknownNameEndsTheProgramNamingIt() {
    if (qEnvironmentVariableIsSet("VARIORBE_FAULT")) {
        Form form(layout::all());
        form[QStringLiteral("Lable99")].setVisible(true);
        return;
    }
    const QString errors = crashOfChild("unknownNameEndsTheProgramNamingIt", QStringLiteral("1"));
    QVERIFY2(errors.contains(QStringLiteral("Lable99")) && !errors.startsWith(QStringLiteral("no abort")),
             qPrintable(errors));
}

void HandlerNamesTest::faultyInstallEndsTheProgramNamingTheControl_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");
    // A name no control has, even as an array.
    QTest::newRow("unknown name") << QStringLiteral("Comand9") << QStringLiteral("has no control Comand9");
    // The menu item already switches to its panel: a second handler would replace that.
    QTest::newRow("second handler") << QStringLiteral("ex") << QStringLiteral("ex already has a handler");
}

void HandlerNamesTest::faultyInstallEndsTheProgramNamingTheControl() {
    QFETCH(QString, control);
    QFETCH(QString, expected);
    const QString fault = qEnvironmentVariable("VARIORBE_FAULT");
    if (!fault.isEmpty()) {
        if (fault == control) {
            // The whole program first, as every harness installs it, then the faulty one.
            testing::Harness h;
            h.app->on(control, Event::Click, [](App&) {});
        }
        return;
    }
    const QString errors = crashOfChild("faultyInstallEndsTheProgramNamingTheControl", control);
    QVERIFY2(errors.contains(expected) && !errors.startsWith(QStringLiteral("no abort")), qPrintable(errors));
}

QTEST_GUILESS_MAIN(HandlerNamesTest)
#include "tst_handlernames.moc"
