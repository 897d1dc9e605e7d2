// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

namespace variorbe::layout {

// Orbit-focus view.
std::span<const Row> frame7() {
    // One control per row, in the order of the layout.
    // clang-format off
    static const Row rows[] = {
        {.name = "Frame7", .kind = Kind::Frame, .left = 120, .top = 120, .width = 9375, .height = 7695,
         .caption = "Modification du foyer", .backColor = 0x00FFFFFF, .visible = false},
        {.name = "Frame15", .kind = Kind::Frame, .left = 6840, .top = 6720, .width = 2175, .height = 855,
         .caption = "Périodicité du changement", .backColor = 0x00FFFFFF},
        {.name = "Label27", .kind = Kind::Label, .in = "Frame15", .left = 720, .top = 360, .width = 855,
         .height = 375, .caption = "23 000 ans", .backColor = 0x00FFFFFF},
        {.name = "Label32", .kind = Kind::Label, .left = 2880, .top = 1440, .width = 3615, .height = 375,
         .caption = "Vue au dessus du plan de l'écliptique", .backColor = 0x00FFFFFF, .font = kFontBoldUnderline},
        {.name = "Label4", .kind = Kind::Label, .left = 480, .top = 480, .width = 8055, .height = 615,
         .caption = "La soleil est symbolisé par le disque jaune, les elipses en couleur symbolisent 3 exemples "
                    "d'orbites possibles",
         .backColor = 0x00FFFFFF, .alignment = Alignment::Center, .font = kFontBoldUnderline},
        {.name = "Shape4", .kind = Kind::Shape, .left = 4440, .top = 3480, .width = 375, .height = 255, .shape = Shape::Circle,
         .backStyle = BackStyle::Opaque, .backColor = 0x0000FFFF},
        {.name = "Shape6", .kind = Kind::Shape, .left = 3120, .top = 2160, .width = 3135, .height = 4215, .shape = Shape::Oval,
         .borderColor = 0x000000FF},
        {.name = "Shape3", .kind = Kind::Shape, .index = 0, .left = 960, .top = 2280, .width = 5775, .height = 2895,
         .shape = Shape::Oval, .borderColor = 0x00FF00FF},
        {.name = "Shape7", .kind = Kind::Shape, .left = 2880, .top = 2280, .width = 5895, .height = 2895, .shape = Shape::Oval,
         .borderColor = 0x00FFFF00},
    };
    // clang-format on
    return rows;
}

} // namespace variorbe::layout
