// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "science/icesheet.h"
#include "science/timeline.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace variorbe::investigations {

// What the panel shows at one step, so that the whole class looks at the same thing. Whatever a
// step does not say keeps the panel's own first setting: the curves of its menu, A today, no B,
// 65° N at the June solstice, the models' published parameters, no window open.
struct Situation {
    std::vector<science::Quantity> curves; // from the top; empty: the panel's first choice
    int cursorA = 0;                       // years before today
    std::optional<int> cursorB;
    int latitude = 65;
    science::SeasonDay day = science::SeasonDay::JuneSolstice;
    std::optional<science::Quantity> model; // "Modèles de glace" open on it
    science::ImbrieParameters imbrie;
    science::GanopolskiParameters ganopolski;
    std::optional<science::Quantity> periodogram; // "Analyse des périodes" open on it
};

// How the program measures the answer of a numeric step on the panel, at the step's situation:
// the tests check the expected value against it.
struct Measure {
    enum class Kind {
        Difference, // "écart C": C at B minus C at A
        Value,      // "valeur C": C at A
        Range,      // "amplitude C": highest minus lowest between A and B
        Highest,    // "maximum C", "minimum C": over the window (A..B, or 0 to 800 000 years)
        Lowest,
        Cycles,       // "cycles C n âge": from the top of C near A to its top near `âge`, divided by n
        Period,       // "période C" (the strongest peak) or "période C vers p" (the peak nearest p)
        Power,        // "puissance C vers p": the height of the spectrum near p, relative to its highest
        Correlation,  // "corrélation C D" over the window
        Terminations, // "terminaisons M": the record's terminations the model melts at
        RunAbove,     // "durée au-dessus C seuil": the years around A where C stays above seuil
        RiseTo,       // "montée C seuil": the years from A until C, toward today, reaches seuil
    };
    Kind kind = Kind::Value;
    science::Quantity curve = science::Quantity::Temperature;
    science::Quantity other = science::Quantity::Temperature;
    double number = 0; // the age, period or threshold the kind names
    int count = 0;     // the cycles counted
    bool near = false; // a period "vers p"
};

enum class AnswerKind { Number, Choice, Text };

struct Step {
    QString title;
    Situation situation;
    QString question;
    AnswerKind answer = AnswerKind::Text;
    QStringList choices;
    double expected = 0;    // Number
    int expectedChoice = 0; // Choice: 1 for the first
    QString expectedText;   // Text: what a good answer says
    QString unit;
    double margin = 0;
    QString explanation;
    std::optional<Measure> measure;
};

struct Investigation {
    QString file; // where it was read, for messages
    QString title;
    QString introduction;
    std::vector<Step> steps;
};

// Why an investigation file was left out: the file, the line (0 for the whole file), the fault.
struct FileError {
    QString file;
    int line = 0;
    QString reason;
    // One French line: "Enquête « x.txt » laissée de côté, ligne 12 : courbe inconnue « co3 »."
    QString message() const;
};

struct Parsed {
    std::optional<Investigation> investigation;
    FileError error; // reason empty when read
};

// Files larger than this are refused unread: an investigation is a few kilobytes of text.
inline constexpr qint64 kMaxFileBytes = 1 << 20;

// Reads the text of one investigation (the format is described in the README). `fileName` names it
// in errors. Nothing in a file is run, opened or written: it holds texts and settings only.
Parsed parseInvestigation(const QString& fileName, const QByteArray& bytes);
// Reads a file whole (a resource or a path), refused when larger than kMaxFileBytes.
Parsed readInvestigation(const QString& path);

// The words a file names the curves with, as the panel's exported files do.
QString curveWord(science::Quantity q);
std::optional<science::Quantity> curveOfWord(const QString& word);

// A number as a pupil types it: decimal comma or point, spaces between thousands, "−" or "-".
std::optional<double> parseNumber(QString text);

} // namespace variorbe::investigations
