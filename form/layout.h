// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <optional>
#include <span>

namespace variorbe {

// One control of a layout table. Fields left out keep the defaults of the kind.
// Fields stay in this order so that tables can use designated initialisers.
struct Row {
    const char* name;
    Kind kind;
    const char* in = nullptr; // container; by default the frame the table describes
    int index = -1;
    std::optional<double> left{}, top{}, width{}, height{};
    std::optional<double> x1{}, y1{}, x2{}, y2{};
    const char* caption = nullptr;
    const char* text = nullptr;
    std::optional<Shape> shape{};
    std::optional<BackStyle> backStyle{};
    std::optional<Color> backColor{};
    std::optional<Color> foreColor{};
    std::optional<Color> borderColor{};
    std::optional<Color> fillColor{};
    std::optional<int> borderWidth{};
    std::optional<Alignment> alignment{};
    std::optional<FontSpec> font{};
    std::optional<bool> visible{};
    std::optional<bool> enabled{};
    std::optional<int> interval{};
    std::optional<int> min{}, max{}, smallChange{}, largeChange{}, value{};
    std::optional<bool> multiLine{};
    std::optional<bool> locked{};
    std::optional<bool> sorted{};
    std::optional<bool> stretch{};
    const char* picture = nullptr; // a resource path
    std::optional<DragMode> dragMode{};
    const char* shortcut = nullptr;
    std::optional<WindowState> windowState{};
    const char* accessibleName = nullptr;  // for a control without a text of its own
    const char* labelledBy = nullptr;      // a Label or Frame whose caption names the control
    std::optional<int> tabIndex{};         // place in the keyboard focus order
    const char* accessibleValue = nullptr; // a scroll bar's value as read aloud, before any change
    std::optional<int> valuePerUnit{};     // a scroll bar's steps in one unit of what it stands for
};

namespace layout {
// The window itself.
std::span<const Row> window();
// One table per top-level frame: the frame first, then its children front first.
std::span<const Row> frame1();
std::span<const Row> frame3();
std::span<const Row> frame4();
std::span<const Row> frame5();
std::span<const Row> frame7();
std::span<const Row> frame8();
std::span<const Row> frame9();
std::span<const Row> frame11();
std::span<const Row> frame13();
std::span<const Row> frame14();
std::span<const Row> frame19();
std::span<const Row> frame21();
// The menu bar, titles and their items in order.
std::span<const Row> menus();

// Every table in the order the window is built: window, frames front first, menus.
std::span<const std::span<const Row>> all();

// The topic panels that the menus show one at a time.
std::span<const char* const> topicPanels();
// The topic panel whose content is drawn by the Qt rendering (ui/paleo*) over the science
// layer rather than by controls of the layout.
inline constexpr const char* kPaleoPanel = "Frame21";
// The commentary strip under the panels, which a copied or printed panel takes along.
inline constexpr const char* kCommentaryStrip = "Frame5";
// The about box, which stands in front of the topic panels it overlaps while it is shown.
inline constexpr const char* kAboutBox = "Frame14";
} // namespace layout

// Fonts used by the layout.
inline constexpr FontSpec kFont975{.size = 9.75};
inline constexpr FontSpec kFont12Bold{.size = 12, .bold = true};
inline constexpr FontSpec kFontBold{.bold = true};
inline constexpr FontSpec kFontBoldItalic{.bold = true, .italic = true};
inline constexpr FontSpec kFontBoldUnderline{.bold = true, .underline = true};
inline constexpr FontSpec kFont975BoldUnderline{.size = 9.75, .bold = true, .underline = true};

} // namespace variorbe
