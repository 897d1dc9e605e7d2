// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

namespace variorbe::layout {

// Axis-orientation slideshow.
std::span<const Row> frame4() {
    // One control per row, in the order of the layout.
    // clang-format off
    static const Row rows[] = {
        {.name = "Frame4", .kind = Kind::Frame, .left = 120, .top = 120, .width = 11655, .height = 7935,
         .caption = "Influence de l'orientation de l'axe d'inclinaison de la Terre", .backColor = 0x00FFFFFF,
         .visible = false},
        {.name = "Command2", .kind = Kind::CommandButton, .left = 720, .top = 6720, .width = 1455, .height = 495,
         .caption = "Pause", .tabIndex = 17},
        {.name = "Frame18", .kind = Kind::Frame, .left = 7920, .top = 6600, .width = 2175, .height = 735,
         .caption = "Périodicité du changement", .backColor = 0x00FFFFFF},
        {.name = "Label30", .kind = Kind::Label, .in = "Frame18", .left = 720, .top = 240, .width = 855,
         .height = 375, .caption = "26 000 ans", .backColor = 0x00FFFFFF},
        {.name = "Frame6", .kind = Kind::Frame, .left = 3720, .top = 6600, .width = 3375, .height = 615,
         .caption = "vitesse de l'animation", .backColor = 0x00FFFFFF, .visible = false},
        {.name = "HScroll2", .kind = Kind::HScrollBar, .in = "Frame6", .left = 240, .top = 240, .width = 3015,
         .height = 255, .min = 500, .max = 4500, .smallChange = 500, .largeChange = 500, .value = 2500, .labelledBy = "Frame6", .tabIndex = 1},
        {.name = "Timer3", .kind = Kind::Timer, .enabled = false, .interval = 3000},
        {.name = "Image3", .kind = Kind::Image, .left = 120, .top = 600, .width = 11415, .height = 7095,
         .stretch = true, .accessibleName = "Orientation de l'axe de rotation de la Terre sur son orbite"},
    };
    // clang-format on
    return rows;
}

} // namespace variorbe::layout
