// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

namespace variorbe::layout {

// Obliquity view.
std::span<const Row> frame3() {
    // One control per row, in the order of the layout.
    // clang-format off
    static const Row rows[] = {
        {.name = "Frame3", .kind = Kind::Frame, .left = 120, .top = 120, .width = 8895, .height = 6495,
         .caption = "Modification de l'obliquité", .backColor = 0x00FFFFFF, .visible = false},
        {.name = "Frame17", .kind = Kind::Frame, .left = 3720, .top = 5760, .width = 2175, .height = 615,
         .caption = "Périodicité du changement", .backColor = 0x00FFFFFF},
        {.name = "Label29", .kind = Kind::Label, .in = "Frame17", .left = 720, .top = 240, .width = 855,
         .height = 255, .caption = "41 000 ans", .backColor = 0x00FFFFFF},
        {.name = "Image2", .kind = Kind::Image, .left = 240, .top = 240, .width = 8535, .height = 5295,
         .stretch = true, .accessibleName = "La Terre vue de côté, inclinaison de son axe de rotation"},
    };
    // clang-format on
    return rows;
}

} // namespace variorbe::layout
