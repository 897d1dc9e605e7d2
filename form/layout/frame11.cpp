// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

namespace variorbe::layout {

// Axis-orientation sketch.
std::span<const Row> frame11() {
    // One control per row, in the order of the layout.
    // clang-format off
    static const Row rows[] = {
        {.name = "Frame11", .kind = Kind::Frame, .left = 120, .top = 120, .width = 10935, .height = 7935,
         .caption = "Orientation de l'axe de rotation de la planète par rapport au plan de l'écliptique",
         .backColor = 0x00FFFFFF, .visible = false},
        {.name = "Frame12", .kind = Kind::Frame, .left = 1200, .top = 600, .width = 3375, .height = 2415,
         .caption = "Eléments à afficher", .backColor = 0x00FFFFFF},
        {.name = "Check5", .kind = Kind::CheckBox, .in = "Frame12", .left = 120, .top = 1800, .width = 3135,
         .height = 255, .caption = "Afficher le plan des solstices", .backColor = 0x00FFFFFF, .tabIndex = 13},
        {.name = "Check4", .kind = Kind::CheckBox, .in = "Frame12", .left = 120, .top = 720, .width = 2175,
         .height = 255, .caption = "Afficher l'axe de rotation", .backColor = 0x00FFFFFF, .tabIndex = 12},
        {.name = "Check3", .kind = Kind::CheckBox, .in = "Frame12", .left = 120, .top = 1440, .width = 2895,
         .height = 255, .caption = "Afficher le plan de l'écliptique", .backColor = 0x00FFFFFF, .tabIndex = 11},
        {.name = "Check2", .kind = Kind::CheckBox, .in = "Frame12", .left = 120, .top = 1080, .width = 2055,
         .height = 255, .caption = "Afficher l'orbite", .backColor = 0x00FFFFFF, .tabIndex = 10},
        {.name = "Check1", .kind = Kind::CheckBox, .in = "Frame12", .left = 120, .top = 240, .width = 3015,
         .height = 375, .caption = "Afficher les positions de la Terre en soltice", .backColor = 0x00FFFFFF, .tabIndex = 9},
        {.name = "Shape13", .kind = Kind::Shape, .left = 1200, .top = 3480, .width = 5415, .height = 1575, .shape = Shape::Rectangle,
         .backStyle = BackStyle::Transparent, .backColor = 0x00C0FFC0, .visible = false},
        {.name = "Line7", .kind = Kind::Line, .x1 = 6360, .y1 = 4440, .x2 = 6840, .y2 = 5640, .visible = false},
        {.name = "Shape12", .kind = Kind::Shape, .left = 1560, .top = 4080, .width = 5055, .height = 1935, .shape = Shape::Oval,
         .backStyle = BackStyle::Transparent, .borderColor = 0x00FF00FF, .fillColor = 0x00FF00FF, .visible = false},
        {.name = "Line3", .kind = Kind::Line, .x1 = 1320, .y1 = 4440, .x2 = 1800, .y2 = 5640, .visible = false},
        {.name = "Shape11", .kind = Kind::Shape, .left = 1200, .top = 4680, .width = 735, .height = 735, .shape = Shape::Circle,
         .backStyle = BackStyle::Opaque, .backColor = 0x00FF0000, .visible = false},
        {.name = "Shape10", .kind = Kind::Shape, .left = 3240, .top = 4845, .width = 375, .height = 375, .shape = Shape::Circle,
         .backStyle = BackStyle::Opaque, .backColor = 0x0000FFFF},
        {.name = "Shape14", .kind = Kind::Shape, .left = 6240, .top = 4680, .width = 735, .height = 735, .shape = Shape::Circle,
         .backStyle = BackStyle::Opaque, .backColor = 0x00FF0000, .borderColor = 0x00000000, .visible = false},
        {.name = "Shape15", .kind = Kind::Shape, .left = 1560, .top = 4080, .width = 5055, .height = 1935, .shape = Shape::Oval,
         .backStyle = BackStyle::Opaque, .backColor = 0x00C0E0FF, .visible = false},
        {.name = "Label23", .kind = Kind::Label, .left = 1440, .top = 3480, .width = 5175, .height = 495,
         .caption = "Plan perpendiculaire au plan de l'écliptique contenant l'axe de rotation et le centre du soleil",
         .backColor = 0x00FFFFFF, .alignment = Alignment::Center, .visible = false},
        {.name = "Label21", .kind = Kind::Label, .left = 600, .top = 5640, .width = 1935, .height = 375,
         .caption = "Solstice d'hiver pour l'hémisphère nord", .backColor = 0x00FFFFFF, .visible = false},
        {.name = "Label22", .kind = Kind::Label, .left = 6360, .top = 5640, .width = 1815, .height = 375,
         .caption = "Solstice d'été pour l'hémishère nord", .backColor = 0x00FFFFFF, .visible = false},
    };
    // clang-format on
    return rows;
}

} // namespace variorbe::layout
