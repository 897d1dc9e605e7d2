// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

namespace variorbe::layout {

// Distance-energy plot.
std::span<const Row> frame8() {
    // One control per row, in the order of the layout.
    // clang-format off
    static const Row rows[] = {
        {.name = "Frame8", .kind = Kind::Frame, .left = 120, .top = 120, .width = 9495, .height = 7935,
         .caption = "Influence de la distance au soleil", .backColor = 0x00FFFFFF, .visible = false},
        {.name = "HScroll3", .kind = Kind::HScrollBar, .left = 720, .top = 6960, .width = 7695, .height = 375,
         .min = 1, .max = 40, .value = 1, .labelledBy = "Label6", .tabIndex = 2,
         .accessibleValue = "distance 1, énergie reçue 1"},
        {.name = "Label7", .kind = Kind::Label, .left = 3480, .top = 1200, .width = 5535, .height = 855,
         .caption = "Modèle de l'énergie reçue en fonction de la distance au soleil", .backColor = 0x00FFFFFF,
         .font = kFontBoldUnderline},
        {.name = "Shape5", .kind = Kind::Shape, .index = 0, .left = 960, .top = 600, .width = 135, .height = 135,
         .shape = Shape::Square, .backStyle = BackStyle::Opaque, .backColor = 0x000000FF},
        {.name = "Label5", .kind = Kind::Label, .left = 1200, .top = 600, .width = 3615, .height = 735,
         .caption = "Energie reçue (unité arbitraire)", .backColor = 0x00FFFFFF},
        {.name = "Line2", .kind = Kind::Line, .x1 = 960, .y1 = 6600, .x2 = 8400, .y2 = 6600},
        {.name = "Line1", .kind = Kind::Line, .x1 = 960, .y1 = 600, .x2 = 960, .y2 = 6600},
        {.name = "Label6", .kind = Kind::Label, .left = 6000, .top = 6600, .width = 2535, .height = 375,
         .caption = "Distance au soleil (unité arbitraire)", .backColor = 0x00FFFFFF},
    };
    // clang-format on
    return rows;
}

} // namespace variorbe::layout
