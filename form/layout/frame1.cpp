// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

namespace variorbe::layout {

// Eccentricity animation.
std::span<const Row> frame1() {
    // One control per row, in the order of the layout.
    // clang-format off
    static const Row rows[] = {
        {.name = "Frame1", .kind = Kind::Frame, .left = 120, .top = 120, .width = 9855, .height = 7335,
         .caption = "Excentricité", .backColor = 0x00FFFFFF, .visible = false},
        {.name = "Command3", .kind = Kind::CommandButton, .left = 840, .top = 6360, .width = 1455, .height = 495,
         .caption = "Pause", .tabIndex = 18},
        {.name = "Frame16", .kind = Kind::Frame, .left = 7440, .top = 6480, .width = 2175, .height = 735,
         .caption = "Périodicité du changement", .backColor = 0x00FFFFFF},
        {.name = "Label28", .kind = Kind::Label, .in = "Frame16", .left = 120, .top = 360, .width = 1935,
         .height = 255, .caption = "100 000 et 400 000 ans", .backColor = 0x00FFFFFF},
        {.name = "Frame2", .kind = Kind::Frame, .left = 3720, .top = 6120, .width = 3015, .height = 615,
         .caption = "Vitesse de l'animation", .backColor = 0x00FFFFFF, .visible = false},
        {.name = "HScroll1", .kind = Kind::HScrollBar, .in = "Frame2", .left = 120, .top = 240, .width = 2775,
         .height = 255, .min = 500, .max = 4500, .smallChange = 500, .largeChange = 500, .value = 2500, .labelledBy = "Frame2", .tabIndex = 0},
        {.name = "Timer1", .kind = Kind::Timer, .enabled = false, .interval = 3000},
        {.name = "Shape2", .kind = Kind::Shape, .left = 4680, .top = 2880, .width = 495, .height = 615, .shape = Shape::Circle,
         .backStyle = BackStyle::Opaque, .backColor = 0x0000FFFF, .borderColor = 0x0000FFFF, .visible = false},
        {.name = "Shape1", .kind = Kind::Shape, .left = 2280, .top = 1320, .width = 5415, .height = 3855, .shape = Shape::Circle,
         .backStyle = BackStyle::Transparent, .borderColor = 0x000000FF, .visible = false},
        {.name = "Image1", .kind = Kind::Image, .left = 4440, .top = 4440, .width = 1110, .height = 1335,
         .visible = false, .stretch = true, .picture = ":/assets/earth.png", .accessibleName = "La Terre et son axe de rotation"},
    };
    // clang-format on
    return rows;
}

} // namespace variorbe::layout
