// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

namespace variorbe::layout {

// Glossary memo.
std::span<const Row> frame13() {
    // One control per row, in the order of the layout.
    // clang-format off
    static const Row rows[] = {
        {.name = "Frame13", .kind = Kind::Frame, .left = 12000, .top = 120, .width = 3015, .height = 7935,
         .caption = "Mémo", .dragMode = DragMode::Automatic},
        {.name = "Timer5", .kind = Kind::Timer, .enabled = false, .interval = 2000},
        {.name = "Text5", .kind = Kind::TextBox, .left = 120, .top = 1440, .width = 2775, .height = 2055,
         .text = "Cliquer sur les mots clés ci dessus pour avoir des définitions\r\n", .multiLine = true,
         .locked = true, .accessibleName = "Définition", .tabIndex = 15},
        {.name = "Combo1", .kind = Kind::ComboBox, .left = 120, .top = 720, .width = 2775, .height = 315,
         .sorted = true, .accessibleName = "Mots clés", .tabIndex = 14},
        {.name = "Line17", .kind = Kind::Line, .x1 = 480, .y1 = 4080, .x2 = 480, .y2 = 4800, .borderColor = 0x000000FF,
         .visible = false},
        {.name = "Line13", .kind = Kind::Line, .x1 = 1080, .y1 = 6360, .x2 = 1560, .y2 = 7680, .visible = false},
        {.name = "Line12", .kind = Kind::Line, .x1 = 1440, .y1 = 6550, .x2 = 960, .y2 = 6720, .borderColor = 0x000000FF,
         .borderWidth = 2, .visible = false},
        {.name = "Shape22", .kind = Kind::Shape, .left = 840, .top = 6480, .width = 975, .height = 1095, .shape = Shape::Circle,
         .backStyle = BackStyle::Opaque, .backColor = 0x00FF0000, .visible = false},
        {.name = "Line11", .kind = Kind::Line, .x1 = 480, .y1 = 4800, .x2 = 1920, .y2 = 4800, .borderColor = 0x000000FF,
         .visible = false},
        {.name = "Line10", .kind = Kind::Line, .x1 = 240, .y1 = 4080, .x2 = 480, .y2 = 4800, .borderColor = 0x000000FF,
         .visible = false},
        {.name = "Shape19", .kind = Kind::Shape, .left = 360, .top = 3840, .width = 2655, .height = 2175, .shape = Shape::Circle,
         .visible = false},
        {.name = "Line8", .kind = Kind::Line, .x1 = 360, .y1 = 4440, .x2 = 600, .y2 = 5280, .borderColor = 0x00000000},
        {.name = "Shape18", .kind = Kind::Shape, .left = 1800, .top = 4680, .width = 255, .height = 255, .shape = Shape::Circle,
         .backStyle = BackStyle::Opaque, .backColor = 0x0000FFFF},
        {.name = "Shape16", .kind = Kind::Shape, .left = 240, .top = 4560, .width = 495, .height = 615, .shape = Shape::Circle,
         .backStyle = BackStyle::Opaque, .backColor = 0x00FF0000},
        {.name = "Shape17", .kind = Kind::Shape, .left = 480, .top = 4320, .width = 2415, .height = 1095, .shape = Shape::Oval,
         .backStyle = BackStyle::Transparent, .borderColor = 0x00000000},
        {.name = "Shape23", .kind = Kind::Shape, .left = 1320, .top = 6550, .width = 1215, .height = 975, .shape = Shape::Rectangle,
         .backStyle = BackStyle::Opaque, .backColor = 0x0000FFFF, .borderColor = 0x0000FFFF, .visible = false},
    };
    // clang-format on
    return rows;
}

} // namespace variorbe::layout
