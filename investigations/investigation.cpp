// SPDX-License-Identifier: GPL-3.0-or-later
#include "investigation.h"

#include "science/frenchtext.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <array>
#include <cmath>
#include <functional>

namespace variorbe::investigations {

namespace {

using science::Quantity;
using science::SeasonDay;

// In the order of science::Quantity.
constexpr std::array<const char*, science::kQuantityCount> kCurveWords = {
    "excentricite", "obliquite",        "precession", "insolation",   "temperature",
    "co2",          "niveau-de-la-mer", "d18o",       "glace-imbrie", "glace-ganopolski"};

// Tested before a step is added: the twelfth « étape » is accepted and a thirteenth is a fault.
constexpr int kMaxSteps = 12;
// Also the upper limit for « attendu » in a choice step, until checkStep() compares it with the
// choices really given.
constexpr int kMaxChoices = 6;

// One "key : value" entry. The number counts from 1 and is that of the line holding the key, so a
// fault in a continuation line is reported at its key.
struct Line {
    int number;
    QString key;
    QString value;
};

// Built from kCurveWords, so the list shown in the error message follows the table.
QString allWords() {
    QStringList words;
    for (const char* w : kCurveWords) {
        words << QString::fromLatin1(w);
    }
    return words.join(QStringLiteral(", "));
}

// Thrown inside the parser only, caught by parseInvestigation: the line and the reason.
struct Fault {
    int line;
    QString reason;
};

// Being [[noreturn]], it lets callers read an optional right after testing it, and lets dayOf()
// end without a return.
[[noreturn]] void fail(int line, const QString& reason) {
    throw Fault{line, reason};
}

// Whole limits such as 100 are written without decimals, others such as 0.95 with two.
QString bound(double v) {
    return science::frenchNumber(v, v == std::round(v) ? 0 : 2);
}

// Both limits are allowed values. parseNumber() has already refused NaN, which would pass the
// comparisons below because both would be false. The message quotes the value as the file writes
// it, not as it was parsed.
double number(const Line& l, double low, double high) {
    const std::optional<double> v = parseNumber(l.value);
    if (!v) {
        fail(l.number, QStringLiteral("« %1 » n'est pas un nombre").arg(l.value));
    }
    if (*v < low || *v > high) {
        fail(l.number, QStringLiteral("%1 = %2 hors des valeurs permises (de %3 à %4)")
                           .arg(l.key, l.value, bound(low), bound(high)));
    }
    return *v;
}

// The range is tested first, so the conversion to int cannot overflow. A zero decimal part is
// accepted: "65,0" gives 65, while "65,5" is a fault.
int whole(const Line& l, int low, int high) {
    const double v = number(l, low, high);
    if (v != std::floor(v)) {
        fail(l.number, QStringLiteral("%1 = %2 : un nombre entier est attendu").arg(l.key, l.value));
    }
    return int(v);
}

// Takes a line number and a word rather than a Line, since one value may name several curves, as «
// courbes » and « corrélation » do.
Quantity curveAt(int line, const QString& word) {
    const std::optional<Quantity> q = curveOfWord(word);
    if (!q) {
        fail(line, QStringLiteral("courbe inconnue « %1 » (courbes possibles : %2)").arg(word, allWords()));
    }
    return *q;
}

// Accepts either the slug or the name that science gives for the day. The match is exact, capitals
// and accents included.
SeasonDay dayOf(const Line& l) {
    for (SeasonDay d : {SeasonDay::MarchEquinox, SeasonDay::JuneSolstice, SeasonDay::SeptemberEquinox,
                        SeasonDay::DecemberSolstice}) {
        if (l.value == science::seasonSlug(d) || l.value == science::seasonName(d)) {
            return d;
        }
    }
    fail(l.number, QStringLiteral("jour inconnu « %1 » (jours possibles : equinoxe-mars, solstice-juin, "
                                  "equinoxe-septembre, solstice-decembre)")
                       .arg(l.value));
}

// The first word and the number of words together choose the form. A number must therefore be a
// single word: "cycles temperature 4 400000" has four words and is read, while "cycles temperature
// 4 400 000" has five and is refused. A no-break space between the thousands does not split the
// word, and parseNumber() removes it.
Measure measureOf(const Line& l) {
    const QStringList w = l.value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Leaves through the exception thrown by fail(), so the code after a call to bad() is not
    // reached.
    const auto bad = [&] { fail(l.number, QStringLiteral("mesure inconnue « %1 »").arg(l.value)); };
    const auto numberAt = [&](int i) {
        const std::optional<double> v = parseNumber(w.value(i));
        if (!v) {
            bad();
        }
        return *v;
    };
    // Every form needs at least a verb and one argument; this also makes w[0] and w[1] valid
    // below.
    if (w.size() < 2) {
        bad();
    }
    Measure m;
    const QString& verb = w[0];
    static const QHash<QString, Measure::Kind> single = {
        {QStringLiteral("écart"), Measure::Kind::Difference},
        {QStringLiteral("valeur"), Measure::Kind::Value},
        {QStringLiteral("amplitude"), Measure::Kind::Range},
        {QStringLiteral("maximum"), Measure::Kind::Highest},
        {QStringLiteral("minimum"), Measure::Kind::Lowest},
        {QStringLiteral("terminaisons"), Measure::Kind::Terminations}};
    if (single.contains(verb) && w.size() == 2) {
        m.kind = single.value(verb);
        m.curve = curveAt(l.number, w[1]);
        // terminations() in measure.cpp reads the deglaciations of a model's run, so a curve that
        // is not a model is refused here.
        if (m.kind == Measure::Kind::Terminations && !science::isModel(m.curve)) {
            fail(l.number, QStringLiteral("« terminaisons » se mesure sur un modèle de glace"));
        }
    } else if (verb == QLatin1String("cycles") && w.size() == 4) {
        m.kind = Measure::Kind::Cycles;
        m.curve = curveAt(l.number, w[1]);
        m.count = int(numberAt(2));
        m.number = numberAt(3);
        // The count was cut to a whole number just above, so "0,5" has become 0. measure() divides
        // by it, hence the minimum of 1.
        if (m.count < 1) {
            bad();
        }
    } else if (verb == QStringLiteral("période") &&
               (w.size() == 2 || (w.size() == 4 && w[2] == QLatin1String("vers")))) {
        m.kind = Measure::Kind::Period;
        m.curve = curveAt(l.number, w[1]);
        // With two words the strongest peak is wanted: near stays false and the 0 stored as number
        // is not read by period().
        m.near = w.size() == 4;
        m.number = m.near ? numberAt(3) : 0;
    } else if (verb == QLatin1String("puissance") && w.size() == 4 && w[2] == QLatin1String("vers")) {
        m.kind = Measure::Kind::Power;
        m.curve = curveAt(l.number, w[1]);
        m.number = numberAt(3);
    } else if (verb == QStringLiteral("corrélation") && w.size() == 3) {
        m.kind = Measure::Kind::Correlation;
        m.curve = curveAt(l.number, w[1]);
        m.other = curveAt(l.number, w[2]);
    } else if (verb == QStringLiteral("durée") && w.size() == 4 && w[1] == QLatin1String("au-dessus")) {
        m.kind = Measure::Kind::RunAbove;
        m.curve = curveAt(l.number, w[2]);
        m.number = numberAt(3);
    } else if (verb == QStringLiteral("montée") && w.size() == 3) {
        m.kind = Measure::Kind::RiseTo;
        m.curve = curveAt(l.number, w[1]);
        m.number = numberAt(2);
    } else {
        bad();
    }
    return m;
}

// The lines of the file, each with its key; continuation lines joined to the value before.
std::vector<Line> linesOf(const QString& text) {
    std::vector<Line> lines;
    const QStringList raw = text.split(QLatin1Char('\n'));
    for (int i = 0; i < raw.size(); ++i) {
        QString line = raw[i];
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        const QString trimmed = line.trimmed();
        // Tested before the indentation, so an indented "#" line is a comment and not a
        // continuation. A blank line does not end a value either: an indented line after it is
        // still joined. Past this test the line has at least one character, which front() below
        // needs.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) {
            continue;
        }
        // Indentation alone makes a continuation, even when the line contains a colon. "question :
        // Quel est" followed by "  l'écart ?" gives the value "Quel est l'écart ?", and a key that
        // is indented by mistake becomes text of the value before.
        if (line.front().isSpace()) {
            if (lines.empty()) {
                fail(i + 1, QStringLiteral("ligne en retrait sans clé avant elle"));
            }
            lines.back().value += QLatin1Char(' ') + trimmed;
            continue;
        }
        // The first colon separates key and value, so a value may contain others: "étape : Climat
        // : le CO2" has the value "Climat : le CO2".
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            fail(i + 1, QStringLiteral("« clé : valeur » attendu"));
        }
        // The narrow or plain no-break space a French text puts before the colon is trimmed too.
        lines.push_back({i + 1, line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return lines;
}

// Called by finishStep() once the step's lines are all known. The line is that of the « étape »,
// because what is reported here is mostly something absent, which has no line of its own.
void checkStep(const Step& s, int line) {
    if (s.question.isEmpty()) {
        fail(line, QStringLiteral("étape « %1 » sans question").arg(s.title));
    }
    switch (s.answer) {
    case AnswerKind::Number:
        // finishStep() stores the text along with the number, so an empty text means that no «
        // attendu » was given. The number could not tell, since 0 is a valid answer.
        if (s.expectedText.isEmpty()) {
            fail(line, QStringLiteral("étape « %1 » : réponse numérique sans « attendu »").arg(s.title));
        }
        break;
    case AnswerKind::Choice:
        if (s.choices.size() < 2) {
            fail(line, QStringLiteral("étape « %1 » : au moins deux « choix » sont attendus").arg(s.title));
        }
        // finishStep() has only compared the number with kMaxChoices. With three choices, «
        // attendu : 5 » gets that far and is refused here; so is the default 0, left when the key
        // is absent.
        if (s.expectedChoice < 1 || s.expectedChoice > s.choices.size()) {
            fail(line,
                 QStringLiteral("étape « %1 » : « attendu » doit donner le numéro d'un choix (de 1 à %2)")
                     .arg(s.title)
                     .arg(s.choices.size()));
        }
        break;
    case AnswerKind::Text:
        if (s.expectedText.isEmpty()) {
            fail(line, QStringLiteral("étape « %1 » sans « attendu »").arg(s.title));
        }
        break;
    }
}

// Walks the lines once. The first must give the title, « étape » opens a step, and the other keys
// go through the setters in `keys`. A step is checked when the next « étape » or the end of the
// file closes it, because its keys may come in any order. The first fault leaves by exception, so
// a half-read investigation is not returned.
Investigation parse(const QString& text) {
    const std::vector<Line> lines = linesOf(text);
    if (lines.empty()) {
        fail(0, QStringLiteral("fichier vide"));
    }
    Investigation inv;
    // Blank lines and comments may stand above the title, as linesOf() has dropped them.
    if (lines.front().key != QStringLiteral("enquête") || lines.front().value.isEmpty()) {
        fail(lines.front().number, QStringLiteral("la première clé doit être « enquête : » suivie du titre"));
    }
    inv.title = lines.front().value;
    // Null until the first « étape ». needStep(), finishStep() and the « introduction » setter use
    // this to tell where in the file they are.
    Step* step = nullptr;
    int stepLine = 0;
    // Step::answer starts as Text, so without this flag a step lacking « réponse » would pass for
    // a text one.
    bool answerSet = false;
    std::vector<int> stepLines;
    const auto needStep = [&](const Line& l) -> Step& {
        if (step == nullptr) {
            fail(l.number, QStringLiteral("« %1 » avant la première « étape »").arg(l.key));
        }
        return *step;
    };
    std::vector<Line> expected; // read once the kind of answer is known
    // Closes the current step: it reads the held « attendu » lines, then checks the whole. It runs
    // at each « étape » and once after the last line; at the first « étape » there is nothing to
    // close and it returns.
    const auto finishStep = [&] {
        if (step == nullptr) {
            return;
        }
        // When « attendu » is repeated the last one is kept, though in a number or choice step the
        // earlier ones must still be valid.
        for (const Line& l : expected) {
            if (step->answer == AnswerKind::Number) {
                step->expected = number(l, -1e9, 1e9);
                step->expectedText = l.value;
            } else if (step->answer == AnswerKind::Choice) {
                step->expectedChoice = whole(l, 1, kMaxChoices);
            } else {
                step->expectedText = l.value;
            }
        }
        if (!answerSet) {
            fail(stepLine, QStringLiteral("étape « %1 » sans « réponse »").arg(step->title));
        }
        // measure() yields a number, which has nothing to be compared with in a choice or text
        // step.
        if (step->measure && step->answer != AnswerKind::Number) {
            fail(stepLine,
                 QStringLiteral("étape « %1 » : une mesure va avec une réponse numérique").arg(step->title));
        }
        checkStep(*step, stepLine);
        // Otherwise the next step would take over this one's expected answer.
        expected.clear();
    };
    using Setter = std::function<void(const Line&)>;
    // Built once for the whole file. The setters capture by reference, so each acts on whatever
    // step is current when it is called. They also hold the permitted range of each setting, and a
    // value outside it is refused before it is stored.
    const QHash<QString, Setter> keys = {
        {QStringLiteral("introduction"),
         [&](const Line& l) {
             if (step != nullptr) {
                 fail(l.number, QStringLiteral("« introduction » après la première étape"));
             }
             // A repeated « introduction » adds a new line of text, whereas an indented
             // continuation is joined with a space.
             inv.introduction += (inv.introduction.isEmpty() ? QString() : QStringLiteral("\n")) + l.value;
         }},
        {QStringLiteral("courbes"),
         [&](const Line& l) {
             Step& s = needStep(l);
             // A second « courbes » in the same step replaces the first instead of adding to it.
             s.situation.curves.clear();
             for (const QString& word : l.value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                 const Quantity q = curveAt(l.number, word.trimmed());
                 // A repeated curve is kept once: "co2, temperature, co2" leaves two curves, with
                 // temperature first after the sort below.
                 if (std::find(s.situation.curves.begin(), s.situation.curves.end(), q) ==
                     s.situation.curves.end()) {
                     s.situation.curves.push_back(q);
                 }
             }
             // A value of "," is not empty yet holds no word. An empty list would mean the panel's
             // own choice of curves, not what the file asked for.
             if (s.situation.curves.empty()) {
                 fail(l.number, QStringLiteral("aucune courbe"));
             }
             // The strips' order, from the top, whatever the file's.
             std::sort(s.situation.curves.begin(), s.situation.curves.end());
         }},
        {QStringLiteral("curseur A"),
         [&](const Line& l) {
             needStep(l).situation.cursorA = whole(l, science::Timeline::kNewest, science::Timeline::kOldest);
         }},
        {QStringLiteral("curseur B"),
         [&](const Line& l) {
             Step& s = needStep(l);
             // Tested before whole(), which would refuse the word as not being a number.
             if (l.value == QLatin1String("aucun")) {
                 s.situation.cursorB.reset();
             } else {
                 s.situation.cursorB = whole(l, science::Timeline::kNewest, science::Timeline::kOldest);
             }
         }},
        {QStringLiteral("latitude"),
         [&](const Line& l) { needStep(l).situation.latitude = whole(l, -90, 90); }},
        {QStringLiteral("jour"), [&](const Line& l) { needStep(l).situation.day = dayOf(l); }},
        {QStringLiteral("modèle"),
         [&](const Line& l) {
             const Quantity q = curveAt(l.number, l.value);
             // curveAt() also knows the words of the data curves, so "co2" gets past it and is
             // stopped here.
             if (!science::isModel(q)) {
                 fail(l.number, QStringLiteral("« %1 » n'est pas un modèle de glace (glace-imbrie ou "
                                               "glace-ganopolski)")
                                    .arg(l.value));
             }
             needStep(l).situation.model = q;
         }},
        {QStringLiteral("tau_m"),
         [&](const Line& l) { needStep(l).situation.imbrie.tauM = number(l, 1, 100); }},
        {QStringLiteral("b"), [&](const Line& l) { needStep(l).situation.imbrie.b = number(l, 0, 0.95); }},
        {QStringLiteral("f1"),
         [&](const Line& l) { needStep(l).situation.ganopolski.f1 = number(l, -60, 0); }},
        {QStringLiteral("f2"),
         [&](const Line& l) { needStep(l).situation.ganopolski.f2 = number(l, 0, 60); }},
        {QStringLiteral("tau1"),
         [&](const Line& l) { needStep(l).situation.ganopolski.tau1 = number(l, 1, 100); }},
        {QStringLiteral("tau2"),
         [&](const Line& l) { needStep(l).situation.ganopolski.tau2 = number(l, 1, 50); }},
        {QStringLiteral("v_c"),
         [&](const Line& l) { needStep(l).situation.ganopolski.vc = number(l, 0.2, 3); }},
        {QStringLiteral("périodogramme"),
         [&](const Line& l) { needStep(l).situation.periodogram = curveAt(l.number, l.value); }},
        {QStringLiteral("question"), [&](const Line& l) { needStep(l).question = l.value; }},
        {QStringLiteral("réponse"),
         [&](const Line& l) {
             Step& s = needStep(l);
             if (l.value == QLatin1String("nombre")) {
                 s.answer = AnswerKind::Number;
             } else if (l.value == QLatin1String("choix")) {
                 s.answer = AnswerKind::Choice;
             } else if (l.value == QLatin1String("texte")) {
                 s.answer = AnswerKind::Text;
             } else {
                 fail(l.number,
                      QStringLiteral("réponse « %1 » inconnue (nombre, choix ou texte)").arg(l.value));
             }
             answerSet = true;
         }},
        {QStringLiteral("choix"),
         [&](const Line& l) {
             Step& s = needStep(l);
             // Tested before adding, so the sixth choice is accepted and a seventh is a fault.
             if (s.choices.size() == kMaxChoices) {
                 fail(l.number, QStringLiteral("plus de %1 choix").arg(kMaxChoices));
             }
             s.choices << l.value;
         }},
        {QStringLiteral("attendu"),
         [&](const Line& l) {
             // Called for its check alone: « attendu » before the first « étape » is a fault. The
             // line itself waits for finishStep(), as « réponse » may come after it.
             needStep(l);
             expected.push_back(l);
         }},
        {QStringLiteral("unité"), [&](const Line& l) { needStep(l).unit = l.value; }},
        {QStringLiteral("marge"), [&](const Line& l) { needStep(l).margin = number(l, 0, 1e9); }},
        {QStringLiteral("explication"), [&](const Line& l) { needStep(l).explanation = l.value; }},
        {QStringLiteral("mesure"), [&](const Line& l) { needStep(l).measure = measureOf(l); }},
    };
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Line& l = lines[i];
        // Covers « étape » as well as the setters, which can therefore count on a value that is
        // not empty.
        if (l.value.isEmpty()) {
            fail(l.number, QStringLiteral("« %1 » sans valeur").arg(l.key));
        }
        if (l.key == QStringLiteral("étape")) {
            // Must come before push_back(), which may move the steps in memory and leave `step`
            // pointing at the old place.
            finishStep();
            if (int(inv.steps.size()) == kMaxSteps) {
                fail(l.number, QStringLiteral("plus de %1 étapes").arg(kMaxSteps));
            }
            inv.steps.push_back(Step{});
            // Taken again after each addition, for the same reason.
            step = &inv.steps.back();
            step->title = l.value;
            stepLine = l.number;
            answerSet = false;
            continue;
        }
        // A second « enquête » ends here as an unknown key, since the title is read from the first
        // line alone.
        const auto setter = keys.constFind(l.key);
        if (setter == keys.constEnd()) {
            fail(l.number, QStringLiteral("clé inconnue « %1 »").arg(l.key));
        }
        (*setter)(l);
    }
    // The last step has no « étape » after it to close it.
    finishStep();
    if (inv.steps.empty()) {
        fail(lines.back().number, QStringLiteral("aucune « étape »"));
    }
    return inv;
}

} // namespace

QString FileError::message() const {
    if (line > 0) {
        return QStringLiteral("Enquête « %1 » laissée de côté, ligne %2 : %3.")
            .arg(file)
            .arg(line)
            .arg(reason);
    }
    return QStringLiteral("Enquête « %1 » laissée de côté : %2.").arg(file, reason);
}

// The enum value is the index, so kCurveWords must keep the order of science::Quantity;
// curveOfWord() relies on it in the other direction.
QString curveWord(Quantity q) {
    return QString::fromLatin1(kCurveWords[std::size_t(q)]);
}

// The match is exact: "co2" is found, "CO2" is not.
std::optional<Quantity> curveOfWord(const QString& word) {
    for (std::size_t i = 0; i < kCurveWords.size(); ++i) {
        if (word == QLatin1String(kCurveWords[i])) {
            return Quantity(i);
        }
    }
    return std::nullopt;
}

std::optional<double> parseNumber(QString text) {
    // Spaces between thousands: plain, no-break and narrow no-break.
    text.remove(QLatin1Char(' ')).remove(QChar(0x00A0)).remove(QChar(0x202F));
    text.replace(QChar(0x2212), QLatin1Char('-')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// The one place where a Fault is caught: it becomes the error of the result, and the investigation
// stays empty. Callers therefore test the optional and need no exception handling.
Parsed parseInvestigation(const QString& fileName, const QByteArray& bytes) {
    Parsed result;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns an object that converts lazily. Storing it in a QString does the
    // conversion, and hasError() tells nothing before that.
    const QString text = utf8.decode(bytes);
    try {
        if (utf8.hasError()) {
            // The line of the first byte that is not UTF-8.
            const QList<QByteArray> lines = bytes.split('\n');
            // Counts up past each line that decodes: if the first two are valid and the third is
            // not, the loop stops with 3. Splitting the bytes at '\n' cannot cut a character,
            // since that byte does not occur inside a longer UTF-8 sequence.
            int line = 1;
            for (const QByteArray& l : lines) {
                QStringDecoder one(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                const QString decoded = one.decode(l);
                if (one.hasError()) {
                    break;
                }
                ++line;
            }
            fail(line, QStringLiteral("le texte n'est pas en UTF-8"));
        }
        result.investigation = parse(text);
        // parse() sees the text alone, so the file name is added here.
        result.investigation->file = fileName;
    } catch (const Fault& f) {
        result.error = {fileName, f.line, f.reason};
    }
    return result;
}

Parsed readInvestigation(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    Parsed result;
    // isFile() keeps out folders and devices, whatever their name ends with.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        result.error = {name, 0, QStringLiteral("le fichier ne peut pas être lu")};
        return result;
    }
    // Read one byte past the limit rather than trusting the size the folder gives.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    // A file of exactly kMaxFileBytes is accepted; the extra byte asked for above is what reveals
    // a longer one.
    if (bytes.size() > kMaxFileBytes) {
        result.error = {name, 0, QStringLiteral("fichier trop grand (plus de 1 Mo)")};
        return result;
    }
    return parseInvestigation(name, bytes);
}

} // namespace variorbe::investigations
