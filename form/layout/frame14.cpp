// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

namespace variorbe::layout {

// About box. The three credit names are deployment data: the application
// puts the configured names into Label25, Label33 and Label34 at creation.
std::span<const Row> frame14() {
    // One control per row, in the order of the layout.
    // clang-format off
    static const Row rows[] = {
        {.name = "Frame14", .kind = Kind::Frame, .left = 1440, .top = 2400, .width = 8415, .height = 3135,
         .visible = false, .accessibleName = "A propos de Variorbe"},
        {.name = "Timer6", .kind = Kind::Timer, .enabled = true, .interval = 50},
        {.name = "Command1", .kind = Kind::CommandButton, .left = 5280, .top = 2640, .width = 615, .height = 375,
         .caption = "Ok", .tabIndex = 16},
        {.name = "Shape20", .kind = Kind::Shape, .left = 480, .top = 1200, .width = 135, .height = 135, .shape = Shape::Circle,
         .backStyle = BackStyle::Opaque, .backColor = 0x00FFFFC0},
        {.name = "Label34", .kind = Kind::Label, .left = 3240, .top = 2040, .width = 4815, .height = 375,
         .foreColor = 0x00FF0000, .alignment = Alignment::Right, .font = kFontBoldItalic},
        {.name = "Label24", .kind = Kind::Label, .left = 240, .top = 240, .width = 7935, .height = 735,
         .caption = "Recherche des facteurs à l'origine des changements climatiques des 700 000 dernières années.",
         .foreColor = 0x000000FF, .alignment = Alignment::Center, .font = kFont12Bold},
        {.name = "Label25", .kind = Kind::Label, .left = 2520, .top = 1560, .width = 5535, .height = 255,
         .foreColor = 0x00FF0000, .alignment = Alignment::Right, .font = kFontBold},
        {.name = "Label26", .kind = Kind::Label, .left = 7080, .top = 2640, .width = 735, .height = 375,
         .caption = "Ver 2.0", .foreColor = 0x00FF0000, .alignment = Alignment::Left, .font = kFontBold},
        {.name = "Shape21", .kind = Kind::Shape, .left = 1200, .top = 1320, .width = 800, .height = 800, .shape = Shape::Circle,
         .backStyle = BackStyle::Opaque, .backColor = 0x0000FFFF},
        {.name = "Label33", .kind = Kind::Label, .left = 3240, .top = 1320, .width = 4815, .height = 375,
         .foreColor = 0x00FF0000, .alignment = Alignment::Right, .font = kFontBold},
    };
    // clang-format on
    return rows;
}

} // namespace variorbe::layout
