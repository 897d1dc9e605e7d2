// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

namespace variorbe::layout {

// Day-length and polar-circle calculator.
std::span<const Row> frame9() {
    // One control per row, in the order of the layout.
    // clang-format off
    static const Row rows[] = {
        {.name = "Frame9", .kind = Kind::Frame, .left = 240, .top = 240, .width = 10215, .height = 7935,
         .caption = "Influence de l'angle de l'axe ", .backColor = 0x00FFFFFF, .visible = false},
        {.name = "VScroll1", .kind = Kind::VScrollBar, .left = 360, .top = 5160, .width = 255, .height = 2295,
         .min = 90, .max = 0, .value = 45, .labelledBy = "Label17", .tabIndex = 7, .accessibleValue = "45°"},
        {.name = "Frame10", .kind = Kind::Frame, .left = 5040, .top = 4560, .width = 4815, .height = 2655,
         .caption = "Calculs", .backColor = 0x00FFFFFF},
        {.name = "Text4", .kind = Kind::TextBox, .in = "Frame10", .left = 2880, .top = 1800, .width = 1575,
         .height = 375, .text = "8h 39 mn", .locked = true, .labelledBy = "Label16", .tabIndex = 8},
        {.name = "Text3", .kind = Kind::TextBox, .in = "Frame10", .left = 2880, .top = 1320, .width = 1575,
         .height = 405, .text = "45°", .locked = true, .labelledBy = "Label20", .tabIndex = 6},
        {.name = "Text2", .kind = Kind::TextBox, .in = "Frame10", .left = 2880, .top = 840, .width = 1575,
         .height = 375, .text = "66,55°", .locked = true, .labelledBy = "Label13", .tabIndex = 5},
        {.name = "Text1", .kind = Kind::TextBox, .in = "Frame10", .left = 2880, .top = 360, .width = 1575,
         .height = 375, .text = "23,45°", .foreColor = 0x00000000, .locked = true, .labelledBy = "Label15", .tabIndex = 4},
        {.name = "Label20", .kind = Kind::Label, .in = "Frame10", .left = 240, .top = 1320, .width = 2295,
         .height = 375, .caption = "Latitude selectionnée", .backColor = 0x00FFFFFF, .foreColor = 0x000080FF},
        {.name = "Label16", .kind = Kind::Label, .in = "Frame10", .left = 240, .top = 1800, .width = 2415,
         .height = 495, .caption = "Durée de l'ensoleillement", .backColor = 0x00FFFFFF, .foreColor = 0x0000C0C0},
        {.name = "Label15", .kind = Kind::Label, .in = "Frame10", .left = 240, .top = 360, .width = 1935,
         .height = 375, .caption = "Valeur de l'angle", .backColor = 0x00FFFFFF, .foreColor = 0x0000FF00},
        {.name = "Label13", .kind = Kind::Label, .in = "Frame10", .left = 240, .top = 840, .width = 2295,
         .height = 375, .caption = "Position du cercle polaire", .backColor = 0x00FFFFFF, .foreColor = 0x000000FF},
        {.name = "HScroll4", .kind = Kind::HScrollBar, .left = 1920, .top = 4080, .width = 3015, .height = 255,
         .min = 250, .max = 200, .value = 234, .labelledBy = "Label11", .tabIndex = 3, .accessibleValue = "23,4°",
         .valuePerUnit = 10},
        {.name = "Shape25", .kind = Kind::Shape, .left = 3360, .top = 960, .width = 135, .height = 135, .shape = Shape::Circle,
         .backStyle = BackStyle::Opaque, .backColor = 0x00FF00FF},
        {.name = "Label19", .kind = Kind::Label, .left = 720, .top = 7200, .width = 2055, .height = 375,
         .caption = "0 : Equateur", .backColor = 0x00FFFFFF, .foreColor = 0x000080FF},
        {.name = "Label18", .kind = Kind::Label, .left = 720, .top = 5160, .width = 1095, .height = 375,
         .caption = "90 : Pôle Nord", .backColor = 0x00FFFFFF, .foreColor = 0x000080FF},
        {.name = "Label17", .kind = Kind::Label, .left = 120, .top = 4680, .width = 1695, .height = 495,
         .caption = "Sélection de la latitude", .backColor = 0x00FFFFFF, .foreColor = 0x000080FF},
        {.name = "Label14", .kind = Kind::Label, .left = 2760, .top = 4440, .width = 495, .height = 255,
         .caption = "23,45°", .backColor = 0x00FFFFFF, .foreColor = 0x00008000},
        {.name = "Label12", .kind = Kind::Label, .left = 1920, .top = 4440, .width = 3015, .height = 255,
         .caption = "25°                                                        20°", .backColor = 0x00FFFFFF},
        {.name = "Label11", .kind = Kind::Label, .left = 2160, .top = 3375, .width = 2655, .height = 600,
         .caption = "Angle de l'axe de rotation de la terre avec la perpendiculaire au plan de l'orbite "
                    "terrestre",
         .backColor = 0x00FFFFFF, .foreColor = 0x0000FF00, .alignment = Alignment::Center},
        {.name = "Label8", .kind = Kind::Label, .left = 2520, .top = 240, .width = 5535, .height = 375,
         .caption = "Situation au solstice d'hiver pour l'hémisphère nord", .backColor = 0x00FFFFFF,
         .font = kFont975BoldUnderline},
        {.name = "Label3", .kind = Kind::Label, .left = 4560, .top = 1680, .width = 2535, .height = 375,
         .caption = "Rayonnement solaire", .backColor = 0x0000FFFF},
        {.name = "Line6", .kind = Kind::Line, .x1 = 3120, .y1 = 960, .x2 = 2400, .y2 = 1320, .borderColor = 0x000000FF},
        {.name = "Line5", .kind = Kind::Line, .x1 = 3100, .y1 = 600, .x2 = 3100, .y2 = 3300},
        {.name = "Line4", .kind = Kind::Line, .x1 = 2520, .y1 = 720, .x2 = 3720, .y2 = 3240, .borderColor = 0x0000FF00,
         .borderWidth = 3},
        {.name = "Shape8", .kind = Kind::Shape, .left = 2150, .top = 960, .width = 1900, .height = 1900, .shape = Shape::Circle,
         .backStyle = BackStyle::Opaque, .backColor = 0x00FF0000},
        {.name = "Label10", .kind = Kind::Label, .left = 240, .top = 1440, .width = 1815, .height = 1455,
         .caption = "Cercle Polaire : Au delà de sa latitude l'ensoleillement est égal à 0 lors du solstice "
                    "d'hiver de l'hémisphère nord.",
         .backColor = 0x00FFFFFF, .foreColor = 0x000000FF},
        {.name = "Label9", .kind = Kind::Label, .left = 1320, .top = 480, .width = 1095, .height = 855,
         .caption = "Axe de rotation de la Terre", .backColor = 0x00FFFFFF, .foreColor = 0x0000FF00},
        {.name = "Shape9", .kind = Kind::Shape, .left = 3120, .top = 950, .width = 4815, .height = 1900, .shape = Shape::Rectangle,
         .backStyle = BackStyle::Opaque, .backColor = 0x0000FFFF, .borderColor = 0x0080FFFF, .fillColor = 0x0080FFFF},
    };
    // clang-format on
    return rows;
}

} // namespace variorbe::layout
