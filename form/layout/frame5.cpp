// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

namespace variorbe::layout {

// Commentary strip.
std::span<const Row> frame5() {
    // One control per row, in the order of the layout.
    // clang-format off
    static const Row rows[] = {
        {.name = "Frame5", .kind = Kind::Frame, .left = 120, .top = 8280, .width = 15015, .height = 1935,
         .backColor = 0x00FFFFFF, .visible = false, .accessibleName = "Commentaires"},
        {.name = "Label2", .kind = Kind::Label, .left = 120, .top = 960, .width = 14415, .height = 735,
         .backColor = 0x00FFFFFF, .font = kFont975},
        {.name = "Label1", .kind = Kind::Label, .left = 120, .top = 240, .width = 14415, .height = 735,
         .backColor = 0x00FFFFFF, .font = kFont975},
    };
    // clang-format on
    return rows;
}

} // namespace variorbe::layout
