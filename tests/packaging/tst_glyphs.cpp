// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/control.h"
#include "ui/geometry.h"

#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QGlyphRun>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextLayout>

#include <algorithm>

using namespace variorbe;

// Every character the program writes has a glyph in the fonts its package brings. Run by
// with_package_fonts.sh with those fonts alone, as on a machine where nothing but the package
// and what it depends on was installed: a character none of them has is drawn as a box.
class GlyphsTest : public QObject {
    Q_OBJECT

  private slots:
    void everyCharacterHasAGlyph_data();
    void everyCharacterHasAGlyph();
    void aCharacterWithoutGlyphIsFound();
};

namespace {

// The folders built into the program; the pictures are drawn at build time.
const char* const kProgramFolders[] = {"form",  "app",        "science", "investigations",
                                       "memo",  "animations", "models",  "views",
                                       "menus", "ui",         "paleo",   "composition"};

void add(QSet<char32_t>& found, char32_t c) {
    if (c > 0x7F) {
        found.insert(c);
    }
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// A quote inside a number (1'000'000) separates digits.
bool separatesDigits(const QString& code, qsizetype quote) {
    qsizetype start = quote;
    while (start > 0 && (isWordChar(code[start - 1]) || code[start - 1] == u'\'')) {
        --start;
    }
    return start < quote && code[start].isDigit() && quote + 1 < code.size() && isWordChar(code[quote + 1]);
}

// The characters beyond ASCII in the string and character literals of C++ code, written or
// escaped (\u, \U), and those built as QChar(0x…); comments are not read.
void literalCharacters(const QString& code, QSet<char32_t>& found) {
    enum class In { Code, LineComment, BlockComment, Literal } in = In::Code;
    QChar quote;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        const QChar next = i + 1 < code.size() ? code[i + 1] : QChar();
        switch (in) {
        case In::Code:
            if (c == u'/' && (next == u'/' || next == u'*')) {
                in = next == u'/' ? In::LineComment : In::BlockComment;
                ++i;
            } else if (c == u'"' && i > 0 && code[i - 1] == u'R') {
                const qsizetype open = code.indexOf(u'(', i);
                const QString end = u')' + code.mid(i + 1, open - i - 1) + u'"';
                const qsizetype close = code.indexOf(end, open);
                for (const char32_t u : code.mid(open + 1, close - open - 1).toUcs4()) {
                    add(found, u);
                }
                i = close + end.size() - 1;
            } else if (c == u'"' || (c == u'\'' && !separatesDigits(code, i))) {
                in = In::Literal;
                quote = c;
            }
            break;
        case In::LineComment:
            in = c == u'\n' ? In::Code : in;
            break;
        case In::BlockComment:
            if (c == u'*' && next == u'/') {
                in = In::Code;
                ++i;
            }
            break;
        case In::Literal:
            if (c == u'\\') {
                const int digits = next == u'u' ? 4 : next == u'U' ? 8 : 0;
                if (digits > 0) {
                    add(found, code.mid(i + 2, digits).toUInt(nullptr, 16));
                }
                i += 1 + digits;
            } else if (c == quote) {
                in = In::Code;
            } else if (c.isHighSurrogate() && next.isLowSurrogate()) {
                add(found, QChar::surrogateToUcs4(c, next));
                ++i;
            } else {
                add(found, c.unicode());
            }
            break;
        }
    }
    static const QRegularExpression built(QStringLiteral(R"(QChar\(0x([0-9A-Fa-f]+)\))"));
    for (const QRegularExpressionMatch& m : built.globalMatch(code)) {
        add(found, m.captured(1).toUInt(nullptr, 16));
    }
}

QString asText(const QSet<char32_t>& set) {
    QList<char32_t> sorted(set.begin(), set.end());
    std::sort(sorted.begin(), sorted.end());
    return QString::fromUcs4(sorted.constData(), sorted.size());
}

QString sourceCharacters() {
    QSet<char32_t> found;
    for (const char* folder : kProgramFolders) {
        QDirIterator it(QStringLiteral(VARIORBE_SOURCE_DIR "/") + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly)) {
                literalCharacters(QString::fromUtf8(file.readAll()), found);
            }
        }
    }
    // The texts of the shipped investigations, written whole on the panel and on the worksheets.
    QDirIterator texts(QStringLiteral(VARIORBE_SOURCE_DIR "/investigations/shipped"),
                       {QStringLiteral("*.txt")}, QDir::Files);
    while (texts.hasNext()) {
        QFile file(texts.next());
        if (file.open(QIODevice::ReadOnly)) {
            for (char32_t c : QString::fromUtf8(file.readAll()).toUcs4()) {
                add(found, c);
            }
        }
    }
    return asText(found);
}

// What the French locale writes: dates (the caption of a printed page), numbers and signs.
QString localeCharacters() {
    const QLocale french(QLocale::French, QLocale::France);
    QString text = french.toString(-1234567.89, 'f', 2) + french.percent() + french.exponential() +
                   french.positiveSign() + french.negativeSign() + french.groupSeparator();
    for (int month = 1; month <= 12; ++month) {
        text +=
            french.toString(QDate(2026, month, 1), QLocale::LongFormat) + french.standaloneMonthName(month);
    }
    for (int day = 1; day <= 7; ++day) {
        text += french.dayName(day) + french.standaloneDayName(day);
    }
    QSet<char32_t> found;
    for (const char32_t c : text.toUcs4()) {
        add(found, c);
    }
    return asText(found);
}

// The characters of `text` that the program's font, fallbacks included, draws as a box, with
// their code points.
QStringList withoutGlyph(const QString& text, const QFont& font) {
    QStringList missing;
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        QTextLayout layout(one, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        const bool box = runs.isEmpty() || std::any_of(runs.begin(), runs.end(), [](const QGlyphRun& run) {
                             const QList<quint32> glyphs = run.glyphIndexes();
                             return glyphs.isEmpty() || glyphs.contains(0);
                         });
        if (box) {
            missing << QStringLiteral("U+%1 %2").arg(
                QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'), one);
        }
    }
    return missing;
}

} // namespace

void GlyphsTest::everyCharacterHasAGlyph_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    const QString sources = sourceCharacters();
    // Proof that the sources were read: two characters of the panels' notation.
    QVERIFY2(sources.contains(QChar(0x03D6)) && sources.contains(QChar(0x2082)), qPrintable(sources));
    const QList<std::pair<const char*, QString>> texts = {
        {"the program's literals", sources},
        {"French dates and numbers", localeCharacters()},
        // The notation the panels write, and arrows.
        {"science notation", QStringLiteral("δ¹⁸OCO₂ϖ‰−≈°λε←→↑↓↔«»Œœ")},
    };
    const QList<std::tuple<const char*, bool, bool>> faces = {{"regular", false, false},
                                                              {"bold", true, false},
                                                              {"italic", false, true},
                                                              {"bold italic", true, true}};
    for (const auto& [what, text] : texts) {
        for (const auto& [face, bold, italic] : faces) {
            QTest::addRow("%s, %s", what, face) << text << bold << italic;
        }
    }
}

void GlyphsTest::everyCharacterHasAGlyph() {
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    const QFont font = ui::Scale().font(FontSpec{.bold = bold, .italic = italic});
    const QStringList missing = withoutGlyph(text, font);
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("drawn as a box: ") + missing.join(QStringLiteral(", "))));
}

// The check finds a box where there is one: no font of the package has Chinese letters.
void GlyphsTest::aCharacterWithoutGlyphIsFound() {
    const QFont font = ui::Scale().font(FontSpec{});
    QCOMPARE(withoutGlyph(QStringLiteral("é中"), font), QStringList{QStringLiteral("U+4E2D 中")});
}

QTEST_MAIN(GlyphsTest)
#include "tst_glyphs.moc"
