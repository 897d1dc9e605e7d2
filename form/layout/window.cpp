// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

#include <array>

namespace variorbe::layout {

std::span<const Row> window() {
    // One control per row, in the order of the layout.
    // clang-format off
    static const Row rows[] = {
        {.name = "Form1", .kind = Kind::Form, .left = 930, .top = 1725, .width = 16275, .height = 11460,
         .caption = "Origine des variations climatiques des 700000 dernières années", .backColor = 0x00FFFFFF,
         .windowState = WindowState::Maximized},
    };
    // clang-format on
    return rows;
}

std::span<const std::span<const Row>> all() {
    static const std::array<std::span<const Row>, 14> tables = {
        window(), frame21(), frame19(), frame13(), frame5(),  frame14(), frame4(),
        frame7(), frame8(),  frame3(),  frame9(),  frame11(), frame1(),  menus(),
    };
    return tables;
}

} // namespace variorbe::layout
