// SPDX-License-Identifier: GPL-3.0-or-later
#include "environment.h"

#include <QByteArrayList>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace variorbe::ui {

namespace {

// Judges the environment before Qt acts on it, then stands by for the failures that only Qt can
// discover. checkEnvironment() drops a scale factor that does not hold up and goes on, but returns
// false when no display is named and no requested platform can do without one. A named display may
// still not answer, so ScreenFailureGuard routes Qt's messages through endOnFatal() while it
// lives. Both ways report through say().
constexpr double kMinScale = 0.25;
constexpr double kMaxScale = 8.0;

// Holds one handler only, so guards must not overlap: a second would store endOnFatal() here and
// make it call itself.
QtMessageHandler previousHandler = nullptr;

void say(const QString& line) {
    std::fputs(qUtf8Printable(line + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}

QString named(const QByteArray& value) {
    return value.isEmpty() ? QStringLiteral("vide")
                           : QStringLiteral("« %1 »").arg(QString::fromLocal8Bit(value));
}

void endOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
    if (type == QtFatalMsg) {
        say(QStringLiteral(
                "Variorbe : impossible d'ouvrir l'écran graphique (DISPLAY %1, WAYLAND_DISPLAY %2) ; "
                "le programme a besoin d'un écran pour s'afficher.")
                .arg(named(qgetenv("DISPLAY")), named(qgetenv("WAYLAND_DISPLAY"))));
        // Qt aborts once the handler of a fatal message returns, so the process ends here, without
        // running exit handlers or static destructors.
        _exit(1);
    }
}

} // namespace

QString scaleFactorProblem(const QByteArray& value) {
    // Null means unset; a value that is set but empty goes on, fails to parse and is reported.
    if (value.isNull()) {
        return {};
    }
    bool ok = false;
    const double factor = value.toDouble(&ok);
    // Both bounds are accepted. A parsed "nan" fails the comparisons and is refused like "12" or
    // "abc".
    if (ok && factor >= kMinScale && factor <= kMaxScale) {
        return {};
    }
    return QStringLiteral("Variorbe : QT_SCALE_FACTOR=%1 est ignoré (il faut un nombre entre 0,25 et 8).")
        .arg(QString::fromLocal8Bit(value));
}

QString missingScreen(const QByteArray& platform, const QByteArray& display, const QByteArray& wayland) {
    if (!display.isEmpty() || !wayland.isEmpty()) {
        return {};
    }
    // Platforms are separated by semicolons, with options after a colon. One entry that needs no
    // display is enough: "xcb;offscreen:x" passes thanks to its second entry, while an empty value
    // has no such entry.
    for (const QByteArray& name : platform.split(';')) {
        const QByteArray plugin = name.split(':').front().trimmed();
        if (!plugin.isEmpty() && plugin != "xcb" && !plugin.startsWith("wayland")) {
            return {}; // offscreen, vnc, eglfs...: no desktop display needed
        }
    }
    return QStringLiteral("Variorbe a besoin d'un écran graphique : ni DISPLAY ni WAYLAND_DISPLAY ne "
                          "désigne un écran. Lancer le programme depuis une session graphique.");
}

bool checkEnvironment(int argc, char** argv) {
    const QString scale = scaleFactorProblem(qgetenv("QT_SCALE_FACTOR"));
    if (!scale.isEmpty()) {
        say(scale);
        qunsetenv("QT_SCALE_FACTOR");
    }
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // The last matching option wins over earlier ones and over the variable; the bound leaves out
    // an option with no value after it.
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0) {
            platform = argv[i + 1];
        }
    }
    const QString screen = missingScreen(platform, qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
    if (!screen.isEmpty()) {
        say(screen);
        return false;
    }
    return true;
}

ScreenFailureGuard::ScreenFailureGuard() {
    previousHandler = qInstallMessageHandler(endOnFatal);
}

ScreenFailureGuard::~ScreenFailureGuard() {
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

} // namespace variorbe::ui
