// SPDX-License-Identifier: GPL-3.0-or-later
#include "../layout.h"

namespace variorbe::layout {

// Supplies the menu bar as a flat table: a row with no .in stands at the top level, and a row with
// .in hangs under the row of that name. The nesting goes three levels deep: "ex1" sits in "rela",
// which sits in "prec". Each parent comes before its children here, and an .in must repeat the
// parent's .name letter for letter. The rows live in a function-local static, built at the first
// call, so the returned span stays valid until the program ends. all() takes this table last,
// after the window and its frames.
std::span<const Row> menus() {
    // One control per row, in the order of the layout.
    // clang-format off
    static const Row rows[] = {
        {.name = "ex", .kind = Kind::Menu, .caption = "&Excentricité"},
        {.name = "Nul", .kind = Kind::Menu, .in = "ex", .caption = "&Nulle (0 %)"},
        {.name = "max", .kind = Kind::Menu, .in = "ex", .caption = "&Maximale ( 6% )"},
        {.name = "ob", .kind = Kind::Menu, .caption = "&Obliquité"},
        {.name = "obmin", .kind = Kind::Menu, .in = "ob", .caption = "Obliquité minimale (20°)"},
        {.name = "oblmax", .kind = Kind::Menu, .in = "ob", .caption = "Obliquité maximale (25°)"},
        {.name = "prec", .kind = Kind::Menu, .caption = "Or&ientation de l'axe de rotation"},
        {.name = "modif", .kind = Kind::Menu, .in = "prec", .caption = "Modifications possibles"},
        {.name = "rela", .kind = Kind::Menu, .in = "prec", .caption = "Relation avec l'orbite"},
        {.name = "ex1", .kind = Kind::Menu, .in = "rela", .caption = "exemple 1 (cas actuel)"},
        {.name = "ex2", .kind = Kind::Menu, .in = "rela", .caption = "exemple 2 (dans environ 5000 ans)"},
        {.name = "foyer", .kind = Kind::Menu, .caption = "Modification du plan de l'orbite"},
        {.name = "influence", .kind = Kind::Menu, .caption = "&Influence des paramètres orbitaux"},
        {.name = "distance", .kind = Kind::Menu, .in = "influence", .caption = "&distance Terre-Soleil"},
        {.name = "equinoxe", .kind = Kind::Menu, .in = "influence", .caption = "Inclinaison de l'axe de rotation"},
        {.name = "orientation", .kind = Kind::Menu, .in = "influence", .caption = "Orientation de l'axe de rotation"},
        {.name = "causes", .kind = Kind::Menu, .in = "influence", .caption = "Causes des périodes glaciaires"},
        {.name = "ans", .kind = Kind::Menu, .caption = "&700 000 ans"},
        {.name = "sol", .kind = Kind::Menu, .caption = "Solutions"},
        {.name = "effet", .kind = Kind::Menu, .in = "sol", .caption = "&Voir l'effet des modifications des paramètres"},
        {.name = "log", .kind = Kind::Menu, .caption = "&logiciel"},
        {.name = "fin", .kind = Kind::Menu, .in = "log", .caption = "&fin", .shortcut = "F8"},
        {.name = "apropos", .kind = Kind::Menu, .in = "log", .caption = "A propos de Variorbe"},
    };
    // clang-format on
    return rows;
}

} // namespace variorbe::layout
