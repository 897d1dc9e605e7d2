// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

namespace variorbe::layout {

// The last 700 000 years: its curves are drawn by a view over the orbital
// solution and the ice record, not by controls of the layout.
std::span<const Row> frame21() {
    // clang-format off
    static const Row rows[] = {
        {.name = "Frame21", .kind = Kind::Frame, .left = 120, .top = 120, .width = 11655, .height = 7935,
         .caption = "Les 700 000 dernières années : orbite de la Terre, ensoleillement et climat",
         .backColor = 0x00FFFFFF, .visible = false},
    };
    // clang-format on
    return rows;
}

} // namespace variorbe::layout
