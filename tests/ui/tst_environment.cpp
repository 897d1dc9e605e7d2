// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/environment.h"

#include <QProcess>
#include <QTest>

using namespace variorbe::ui;

// What the environment asks of Qt before the window exists: a scale factor that
// would lose the window, or no screen at all.
class EnvironmentTest : public QObject {
    Q_OBJECT

  private slots:
    void scaleFactor_data();
    void scaleFactor();
    void screen_data();
    void screen();
    void startWithoutScreen_data();
    void startWithoutScreen();
};

void EnvironmentTest::scaleFactor_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("used");
    // A default-constructed QByteArray is null, which is also what qgetenv gives for an unset
    // variable: no complaint is expected.
    QTest::newRow("unset") << QByteArray() << true;
    QTest::newRow("1") << QByteArray("1") << true;
    // The smallest value accepted here; with 0.2 refused below, the lower limit lies between the
    // two. 8 and 8.5 frame the upper limit likewise.
    QTest::newRow("0.25") << QByteArray("0.25") << true;
    QTest::newRow("1.5") << QByteArray("1.5") << true;
    QTest::newRow("8") << QByteArray("8") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("0.0001") << QByteArray("0.0001") << false;
    QTest::newRow("0.2") << QByteArray("0.2") << false;
    QTest::newRow("-1") << QByteArray("-1") << false;
    QTest::newRow("8.5") << QByteArray("8.5") << false;
    QTest::newRow("1e6") << QByteArray("1e6") << false;
    // Qt's number parsing accepts "nan" and "inf", so a successful conversion is not enough. NaN
    // also fails every comparison, so a check for "too small or too large" alone would let it
    // through.
    QTest::newRow("nan") << QByteArray("nan") << false;
    QTest::newRow("inf") << QByteArray("inf") << false;
    QTest::newRow("comma decimal") << QByteArray("1,5") << false;
    QTest::newRow("words") << QByteArray("grand") << false;
    // Set but empty differs from unset: this row expects a message, the first one none, so the two
    // must not be treated alike.
    QTest::newRow("empty") << QByteArray("") << false;
}

void EnvironmentTest::scaleFactor() {
    QFETCH(QByteArray, value);
    QFETCH(bool, used);
    const QString problem = scaleFactorProblem(value);
    // An empty message means that the value can be used.
    QCOMPARE(problem.isEmpty(), used);
    if (!used) {
        // The message has to quote the value as it was given, for example "QT_SCALE_FACTOR=8.5 est
        // ignoré".
        QVERIFY2(problem.contains(QStringLiteral("QT_SCALE_FACTOR=") + QString::fromLatin1(value) +
                                  QStringLiteral(" est ignoré")),
                 qPrintable(problem));
    }
}

void EnvironmentTest::screen_data() {
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<bool>("reachable");
    // With no platform named, either an X display or a Wayland one is enough.
    QTest::newRow("default, X display") << QByteArray() << QByteArray(":0") << QByteArray() << true;
    QTest::newRow("default, Wayland") << QByteArray() << QByteArray() << QByteArray("wayland-0") << true;
    QTest::newRow("default, none") << QByteArray() << QByteArray() << QByteArray() << false;
    QTest::newRow("xcb, none") << QByteArray("xcb") << QByteArray() << QByteArray() << false;
    // A list of platforms to try in turn: both need a display, so having two choices does not
    // help.
    QTest::newRow("wayland;xcb, none") << QByteArray("wayland;xcb") << QByteArray() << QByteArray() << false;
    QTest::newRow("offscreen, none") << QByteArray("offscreen") << QByteArray() << QByteArray() << true;
    // Options follow the platform's name after a colon, so the name has to be recognised without
    // them.
    QTest::newRow("vnc with options, none")
        << QByteArray("vnc:size=800x600") << QByteArray() << QByteArray() << true;
}

void EnvironmentTest::screen() {
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(bool, reachable);
    const QString problem = missingScreen(platform, display, wayland);
    QCOMPARE(problem.isEmpty(), reachable);
    if (!reachable) {
        QVERIFY2(problem.contains(QStringLiteral("écran graphique")) && problem.contains("DISPLAY"),
                 qPrintable(problem));
    }
}

// The program itself, started where no screen can be reached: a French message
// and exit status 1, never Qt's abort.
void EnvironmentTest::startWithoutScreen_data() {
    QTest::addColumn<QString>("display");     // empty: unset
    QTest::addColumn<QString>("scaleFactor"); // empty: unset
    QTest::addColumn<QStringList>("said");
    QTest::newRow("no DISPLAY") << QString() << QString()
                                << QStringList{"a besoin d'un écran graphique", "DISPLAY"};
    // Both messages are expected in the same run: the ignored scale factor must not hide the
    // missing screen.
    QTest::newRow("no DISPLAY, scale factor 0")
        << QString() << "0" << QStringList{"QT_SCALE_FACTOR=0 est ignoré", "a besoin d'un écran graphique"};
    // DISPLAY is set here, so the failure shows only when the connection is tried; the message
    // differs and names the display.
    QTest::newRow("DISPLAY of no server")
        << ":97531" << QString() << QStringList{"impossible d'ouvrir l'écran graphique", "« :97531 »"};
}

void EnvironmentTest::startWithoutScreen() {
    QFETCH(QString, display);
    QFETCH(QString, scaleFactor);
    QFETCH(QStringList, said);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test may itself run with a display or with QT_QPA_PLATFORM=offscreen; inherited, either
    // could let the program start and never exit. The rest of the environment is kept.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"}) {
        env.remove(QString::fromLatin1(name));
    }
    // Inserting an empty string would define the variable as empty instead of leaving it unset.
    if (!display.isEmpty()) {
        env.insert(QStringLiteral("DISPLAY"), display);
    }
    if (!scaleFactor.isEmpty()) {
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VARIORBE_PROGRAM), {});
    // Also false when the program cannot be started. If it is still running after a minute, the
    // test returns here and QProcess's destructor kills it.
    QVERIFY(program.waitForFinished(60'000));
    const QString err = QString::fromUtf8(program.readAllStandardError());
    // Checked before the exit code, which means something only after a normal exit; an abort would
    // be reported as CrashExit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    for (const QString& words : said) {
        QVERIFY2(err.contains(words), qPrintable(err));
    }
}

// Creates a QCoreApplication only, enough for QProcess, so this test runs without a screen too.
QTEST_GUILESS_MAIN(EnvironmentTest)
#include "tst_environment.moc"
