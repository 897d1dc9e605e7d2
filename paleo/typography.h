// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>

namespace variorbe::paleo {

// Point sizes at 100 %, zoomed with the window: the lessons' text, for notes, scales and legends;
// the panel's controls a little larger; what the cursor reads larger still.
inline constexpr double kLessonPoints = 8.25;
inline constexpr double kControlPoints = 9;
inline constexpr double kTitlePoints = 9.75;

// Between the thousands of a French number ("700 000"): a narrow space that never breaks.
inline constexpr QChar kThin(0x202F);

} // namespace variorbe::paleo
