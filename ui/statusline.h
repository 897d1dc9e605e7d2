// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace variorbe::ui {

// How long a confirmation stays at the foot of the window.
inline constexpr int kConfirmationMs = 6000;

// Says that a copy or a save went well: a short French line at the foot of the main window (the
// one `from` lies in, or the one its dialog was opened from), told to screen readers through
// announce(). The line goes away after kConfirmationMs; until the first one the window has none.
void confirm(QWidget* from, const QString& message);

// The line that confirm() shows in `from`'s main window, or an empty text.
QString confirmationShown(QWidget* from);

} // namespace variorbe::ui
