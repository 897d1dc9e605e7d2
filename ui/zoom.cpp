// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoom.h"

#include <algorithm>

namespace variorbe::ui {

namespace {
// A factor read back from the screen is not exactly a step.
constexpr double kSame = 0.004;
} // namespace

double nextZoomStep(double factor) {
    for (const int step : kZoomSteps) {
        // The tolerance skips the step already shown: from 1.098, 1.10 is not above 1.102, so 1.25
        // is returned.
        if (step / 100.0 > factor + kSame) {
            return step / 100.0;
        }
    }
    return kZoomSteps.back() / 100.0;
}

double previousZoomStep(double factor) {
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it) {
        if (*it / 100.0 < factor - kSame) {
            return *it / 100.0;
        }
    }
    return kZoomSteps.front() / 100.0;
}

double fitZoom(QSize client, QSizeF layout, int menuBarAt100) {
    if (layout.isEmpty() || client.isEmpty()) {
        return 1;
    }
    const double across = client.width() / layout.width();
    // The bar scales with the layout, so both share the height: 900 / (580 + 20) gives 1.5.
    const double down = client.height() / (layout.height() + menuBarAt100);
    // The tighter direction decides, but the floor keeps the factor positive even where the layout
    // then overflows a tiny client.
    return std::max(0.1, std::min(across, down));
}

} // namespace variorbe::ui
