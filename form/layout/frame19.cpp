// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

namespace variorbe::layout {

// Glacial and interglacial periods.
std::span<const Row> frame19() {
    // One control per row, in the order of the layout.
    // clang-format off
    static const Row rows[] = {
        {.name = "Frame19", .kind = Kind::Frame, .left = 1200, .top = 600, .width = 9495, .height = 5175,
         .caption = "Périodes glaciaires et interglaciaires", .backColor = 0x00FFFFFF, .visible = false},
        {.name = "Frame20", .kind = Kind::Frame, .left = 360, .top = 360, .width = 8655, .height = 4095,
         .backColor = 0x00FFFFFF},
        {.name = "Shape28", .kind = Kind::Shape, .in = "Frame20", .left = 6960, .top = 2880, .width = 135, .height = 135,
         .shape = Shape::Circle, .backStyle = BackStyle::Opaque, .backColor = 0x00FFFFFF},
        {.name = "Shape27", .kind = Kind::Shape, .in = "Frame20", .left = 6720, .top = 960, .width = 615, .height = 615,
         .shape = Shape::Circle, .backStyle = BackStyle::Opaque, .backColor = 0x00FFFFFF},
        {.name = "Shape26", .kind = Kind::Shape, .in = "Frame20", .left = 6360, .top = 2400, .width = 1335,
         .height = 1095, .shape = Shape::Circle, .backStyle = BackStyle::Opaque, .backColor = 0x00FFFFC0},
        {.name = "Shape24", .kind = Kind::Shape, .in = "Frame20", .left = 6360, .top = 720, .width = 1335,
         .height = 1095, .shape = Shape::Circle, .backStyle = BackStyle::Opaque, .backColor = 0x00FFFFC0},
        {.name = "Label36", .kind = Kind::Label, .in = "Frame20", .left = 5880, .top = 240, .width = 2415,
         .height = 495, .caption = "Terre vue du pôle Nord (schéma)", .backColor = 0x00FFFFFF, .alignment = Alignment::Center,
         .font = kFontBoldUnderline},
        {.name = "Label35", .kind = Kind::Label, .in = "Frame20", .left = 240, .top = 2640, .width = 5175,
         .height = 1095,
         .caption = "Les périodes interglaciaires sont provoquées par des saisons très marquées. En effet les "
                    "hivers très rigoureux sont associés à de faibles précipitations et les étés caniculaires "
                    "entraînent la fonte des calottes glaciaires.",
         .backColor = 0x00FFFFFF},
        {.name = "Label31", .kind = Kind::Label, .in = "Frame20", .left = 240, .top = 840, .width = 5295,
         .height = 975,
         .caption = "Les périodes glaciaires sont provoquées par des contrastes de saison peu marqués. En effet "
                    "les hivers doux avec précipitations favorisent l'accumulation de neige aux pôles, alors "
                    "que les étés doux ne permettent pas la fonte des calottes glaciaires.",
         .backColor = 0x00FFFFFF},
    };
    // clang-format on
    return rows;
}

} // namespace variorbe::layout
