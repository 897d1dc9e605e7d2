// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace variorbe::ui {

// What the process environment asks of Qt, checked before the QApplication
// exists: Qt would follow it into a lost window or an abort.

// Why a QT_SCALE_FACTOR value is not used (French), empty when it is usable or unset.
QString scaleFactorProblem(const QByteArray& value);

// Why no window can be shown (French), empty when a screen may be reached: the
// platforms that need one (xcb, wayland, Qt's default) and none named.
QString missingScreen(const QByteArray& platform, const QByteArray& display, const QByteArray& wayland);

// Removes an unusable QT_SCALE_FACTOR, saying so on stderr; false, after a
// French message on stderr, when the program cannot show its window.
bool checkEnvironment(int argc, char** argv);

// While it lives, a fatal Qt message (Qt can only abort when it reaches no
// screen) ends the program with a French message and exit status 1 instead.
class ScreenFailureGuard {
  public:
    ScreenFailureGuard();
    ~ScreenFailureGuard();
    ScreenFailureGuard(const ScreenFailureGuard&) = delete;
    ScreenFailureGuard& operator=(const ScreenFailureGuard&) = delete;
};

} // namespace variorbe::ui
