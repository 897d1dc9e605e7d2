// SPDX-License-Identifier: GPL-3.0-or-later
#include "curves.h"

#include "science/frenchtext.h"
#include "science/paleodata.h"

namespace variorbe::paleo {

namespace {

using science::Quantity;

// Minus infinity lies below every age, so a row without a starting age passes the same "not before
// drawnFrom" comparison as the others and needs no special case or flag.
constexpr double kAlways = -std::numeric_limits<double>::infinity();

// Periods and ages are written with a narrow no-break space between thousands (U+202F).
constexpr std::array<Curve, science::kQuantityCount> kCurves = {{
    {.quantity = Quantity::Eccentricity,
     .trace = Trace::Sampled,
     .title = "Excentricité",
     .detail = "périodes d'environ 100\u202F000 et 400\u202F000 ans",
     .explanation = "",
     .explanationLines = 0,
     .low = 0,
     .high = 0.06,
     .fitted = false,
     .mark = 0,
     .weight = 1,
     .scaleDecimals = 2,
     .colour = 0xa0301c,
     .strongColour = 0x7a2415,
     .drawnFrom = kAlways,
     .menuName = "Excentricité e",
     .analysisName = "Excentricité (La2004)",
     .readoutName = "Excentricité",
     .spokenName = "excentricité",
     .tableName = "e",
     .fileSlug = "excentricite",
     .readDecimals = 4,
     .unit = "",
     .exportHeader = "excentricité",
     .exportDecimals = 6,
     .today = std::nullopt,
     .todayText = ""},
    {.quantity = Quantity::Obliquity,
     .trace = Trace::Sampled,
     .title = "Obliquité (°)",
     .detail = "période d'environ 41\u202F000 ans",
     .explanation = "",
     .explanationLines = 0,
     .low = 22,
     .high = 25,
     .fitted = false,
     .mark = 0,
     .weight = 1,
     .scaleDecimals = 0,
     .colour = 0x2b7a2b,
     .strongColour = 0x1e5a1e,
     .drawnFrom = kAlways,
     .menuName = "Obliquité ε",
     .analysisName = "Obliquité (La2004)",
     .readoutName = "Obliquité",
     .spokenName = "obliquité",
     .tableName = "ε (°)",
     .fileSlug = "obliquite",
     .readDecimals = 2,
     .unit = "°",
     .exportHeader = "obliquité (°)",
     .exportDecimals = 4,
     .today = std::nullopt,
     .todayText = ""},
    {.quantity = Quantity::Precession,
     .trace = Trace::Sampled,
     .title = "Précession climatique (e·sin ϖ)",
     .detail = "périodes de 19\u202F000 à 23\u202F000 ans",
     // Why its curve runs opposite to the insolation's.
     .explanation = "e·sin ϖ positif : l'été de l'hémisphère Nord tombe près de l'aphélie, les étés du "
                    "Nord reçoivent moins de soleil (d'où l'allure opposée de l'insolation à 65° N en juin).",
     .explanationLines = 2,
     .low = -0.06,
     .high = 0.06,
     .fitted = false,
     .mark = 0,
     .weight = 1,
     .scaleDecimals = 2,
     .colour = 0x6b3fa0,
     .strongColour = 0x55307f,
     .drawnFrom = kAlways,
     .menuName = "Précession climatique e·sin ϖ",
     .analysisName = "Précession climatique e·sin ϖ (La2004)",
     .readoutName = "Précession e·sin ϖ",
     .spokenName = "précession e·sin ϖ",
     .tableName = "e·sin ϖ",
     .fileSlug = "precession",
     .readDecimals = 4,
     .unit = "",
     .exportHeader = "précession climatique",
     .exportDecimals = 6,
     .today = std::nullopt,
     .todayText = ""},
    {.quantity = Quantity::Insolation,
     .trace = Trace::Sampled,
     .title = "Insolation moyenne du jour (W/m²), %1, %2 (λ = %3°)",
     .detail = "",
     .explanation = "",
     .explanationLines = 0,
     .low = 0,
     .high = 0,
     .fitted = true,
     .mark = 0,
     .weight = 1.4, // more detail than the orbit's curves
     .scaleDecimals = 0,
     .colour = 0xc07000,
     .strongColour = 0x8a5000,
     .drawnFrom = kAlways,
     .menuName = "Insolation",
     .analysisName = "Insolation",
     .readoutName = "Insolation",
     .spokenName = "insolation",
     .tableName = "Insol. (W/m²)",
     .fileSlug = "insolation",
     .readDecimals = 1,
     .unit = " W/m²",
     .exportHeader = "insolation à %1, %2 (W/m²)",
     .exportDecimals = 2,
     .today = std::nullopt,
     .todayText = ""},
    {.quantity = Quantity::Temperature,
     .trace = Trace::Climate,
     .title = "Température en Antarctique (°C, écart à l'actuel)",
     .detail = "carotte EPICA Dome C, Jouzel et al. (2007)",
     // What tells glacial from interglacial.
     .explanation = "rouge : interglaciaire, δD > −403 ‰ (seuil EPICA, ≈ −1,8 °C, tirets) ; bleu : glaciaire",
     .explanationLines = 1,
     .low = -11,
     .high = 5,
     .fitted = false,
     .mark = science::kInterglacialTemperature,
     .weight = 1.6, // the most detail of all
     .scaleDecimals = 0,
     .colour = 0x000000,
     .strongColour = 0x000000,
     .drawnFrom = kAlways,
     .menuName = "Température en Antarctique (EPICA)",
     .analysisName = "Température en Antarctique (EPICA Dome C)",
     .readoutName = "Température",
     .spokenName = "température",
     .tableName = "Temp. (°C)",
     .fileSlug = "temperature",
     .readDecimals = 1,
     .unit = " °C",
     .exportHeader = "température EPICA (°C)",
     .exportDecimals = 2,
     .today = std::nullopt,
     .todayText = ""},
    {.quantity = Quantity::Co2,
     .trace = Trace::Record,
     .title = "CO₂ (ppmv)",
     .detail = "carottes de glace : 172 à 299 ppmv en 800\u202F000 ans",
     .explanation = "",
     .explanationLines = 0,
     .low = 160,
     .high = 310,
     .fitted = false,
     .mark = 0,
     .weight = 1,
     .scaleDecimals = 0,
     .colour = 0x404040,
     .strongColour = 0x303030,
     .drawnFrom = kAlways,
     .menuName = "CO₂ (carottes de glace)",
     .analysisName = "CO₂ de l'air des carottes de glace",
     .readoutName = "CO₂",
     .spokenName = "CO₂",
     .tableName = "CO₂ (ppmv)",
     .fileSlug = "co2",
     .readDecimals = 0,
     .unit = " ppmv",
     .exportHeader = "CO₂ (ppmv)",
     .exportDecimals = 1,
     // 2026, far above the whole ice-core record.
     .today = 420,
     .todayText = "aujourd'hui : 420 ppmv"},
    {.quantity = Quantity::SeaLevel,
     .trace = Trace::Record,
     .title = "Niveau de la mer (m)",
     .detail = "Spratt et Lisiecki (2016) ; âges d'un modèle calé sur l'insolation",
     .explanation = "",
     .explanationLines = 0,
     .low = -140,
     .high = 20,
     .fitted = false,
     .mark = 0,
     .weight = 1,
     .scaleDecimals = 0,
     .colour = 0x00788c,
     .strongColour = 0x005a69,
     .drawnFrom = science::kSeaLevelFrom,
     .menuName = "Niveau de la mer",
     .analysisName = "Niveau de la mer (Spratt et Lisiecki)",
     .readoutName = "Niveau de la mer",
     .spokenName = "niveau de la mer",
     .tableName = "Mer (m)",
     .fileSlug = "niveau-de-la-mer",
     .readDecimals = 0,
     .unit = " m",
     .exportHeader = "niveau de la mer (m)",
     .exportDecimals = 2,
     .today = std::nullopt,
     .todayText = ""},
}};

// Checks that each row sits at the index of its own quantity, which curve() depends on. If the
// rows of obliquity and precession were swapped, index 1 would hold Precession instead of
// Quantity(1) and the result would be false. A forgotten row is caught too: the array has a fixed
// size, so the missing place at the end is filled with zeros, its quantity reads as Quantity(0),
// and that doesn't match its index.
constexpr bool inQuantityOrder() {
    for (std::size_t i = 0; i < kCurves.size(); ++i) {
        if (kCurves[i].quantity != Quantity(i)) {
            return false;
        }
    }
    return true;
}
// Evaluated by the compiler, so a misplaced row stops the build instead of showing one quantity's
// title, colour and unit on another's curve. When a quantity is added to or moved in the
// enumeration, its row has to be added or moved at the same place here.
static_assert(inQuantityOrder(), "one row per quantity, in the order of science::Quantity");

} // namespace

// Hands out the table itself and not a copy. It is constant and lives as long as the program, so
// references to its rows and the text pointers inside them may be kept. Callers that walk it, such
// as exportCsv(), get their order from it: moving a row also moves a column of the exported file.
const std::array<Curve, science::kQuantityCount>& curves() {
    return kCurves;
}

// Finds the row by index, without a search: Quantity::Obliquity has the value 1 and gives
// kCurves[1]. There is no bounds check, so `q` must be an actual quantity, never a count or a
// number cast from elsewhere.
const Curve& curve(Quantity q) {
    return kCurves[std::size_t(q)];
}

// The table holds plain UTF-8 bytes, and this is where they become text. Reading them as Latin-1
// would turn each accented letter, such as the "é" of "Excentricité", into two wrong characters.
// An empty string in the table gives an empty QString.
QString rowText(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Builds the title of a strip from its row. Only a title with place markers uses the latitude and
// the day; for the others both arguments are ignored and the text comes back as written, as with
// "Excentricité".
QString stripTitle(Quantity q, int latitude, science::SeasonDay day) {
    const QString title = rowText(curve(q).title);
    // The presence of %1 decides for all the markers, so a title that uses %2 or %3 must use %1 as
    // well. Without this test, arg() on a title with no marker would leave it unchanged but print
    // a warning each time.
    return title.contains(QLatin1String("%1"))
               ? title.arg(science::latitudeText(latitude), science::seasonName(day))
                     .arg(science::solarLongitude(day))
               : title;
}

// Works like stripTitle() with two markers instead of three: "insolation à %1, %2 (W/m²)" receives
// the latitude and then the day, and the other headers pass through unchanged. The comma in that
// header does no harm, since exportCsv() separates cells with ';'. It adds no quotes around them,
// however, so a header in the table must not contain a semicolon itself.
QString exportHeader(Quantity q, int latitude, science::SeasonDay day) {
    const QString header = rowText(curve(q).exportHeader);
    return header.contains(QLatin1String("%1"))
               ? header.arg(science::latitudeText(latitude), science::seasonName(day))
               : header;
}

} // namespace variorbe::paleo
