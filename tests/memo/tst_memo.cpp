// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakeplatform.h"

#include <QTest>

using namespace variorbe;
using variorbe::testing::Harness;

namespace {

// Checks the memo: choosing a word in Combo1 writes its definition in Text5, puts the sketch back
// to rest and starts Timer5, whose ticks then switch parts of the sketch between rest and
// highlight every 2000 ms. Each test builds its own Harness and moves its fake clock by hand, so
// times are exact. The difference between h.choose, which picks a word, and setText, which only
// changes the text in the box, matters: the first resets and defines, while the second only
// changes what later ticks work on.
const QString kHint = QStringLiteral("Cliquer sur les mots clés ci dessus pour avoir des définitions\r\n");
// Shared by the table of definitions and by the tests that check that typing leaves this text
// alone. It is compared character for character.
const QString kOrbitDefinition =
    QStringLiteral("Trajectoire d'un objet en mouvement. Dans le cas de la Terre "
                   "trajectoire autour du soleil, actuellement en forme d'éllipse");

// One property of one element of the sketch, as a blink rule sees it.
qint64 read(Harness& h, const QString& control, const QString& property) {
    Control& c = h[control];
    if (property == QLatin1String("Visible")) {
        return c.visible();
    }
    if (property == QLatin1String("BorderColor")) {
        return c.borderColor();
    }
    if (property == QLatin1String("BackColor")) {
        return c.backColor();
    }
    if (property == QLatin1String("BackStyle")) {
        return int(c.backStyle());
    }
    // A misspelt property in a table row ends the program here, so it cannot pass as a value of 0.
    // qFatal does not return, which is why no return follows.
    qFatal("unknown property %s", qPrintable(property));
}

// Everything a choice resets and a blink changes, to compare whole states.
QStringList sketch(Harness& h) {
    QStringList state;
    for (const char* name : {"Shape17", "Shape19", "Shape18", "Line8", "Line10", "Line11", "Line12", "Line13",
                             "Line17", "Shape22", "Shape23"}) {
        Control& c = h[QString::fromLatin1(name)];
        state << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(c.name())
                     .arg(c.visible())
                     .arg(c.borderColor(), 0, 16)
                     .arg(c.backColor(), 0, 16)
                     .arg(int(c.backStyle()));
    }
    return state;
}

// Moves the clock on to the next tick of the blink clock.
void nextTick(Harness& h) {
    const auto left = h.clock->remaining(QStringLiteral("Timer5"));
    QVERIFY(left > 0);
    h.clock->advance(left);
}

} // namespace

class MemoTest : public QObject {
    Q_OBJECT

  private slots:
    void nothingBlinksBeforeTheFirstChoice();
    void definitions_data();
    void definitions();
    void blinkRhythm_data();
    void blinkRhythm();
    void eccentricityShowsEllipseOrCircle();
    void polarCircleDrawingStaysAfterTheFirstTick();
    void choosingAgainRestartsFromRest_data();
    void choosingAgainRestartsFromRest();
    void typedTextThatMatchesNothing_data();
    void typedTextThatMatchesNothing();
    void typedTextEqualToAnotherWord();
};

void MemoTest::nothingBlinksBeforeTheFirstChoice() {
    Harness h;
    const QStringList atRest = sketch(h);
    QCOMPARE(h["Text5"].text(), kHint);
    QVERIFY(!h["Timer5"].enabled());
    // The word is a valid one, but it is only put in the box. The timer stays off, so even 10
    // seconds, the length of five blink periods, change nothing.
    h["Combo1"].setText(QStringLiteral("Orbite"));
    h.clock->advance(10000);
    QCOMPARE(sketch(h), atRest);
    QCOMPARE(h["Text5"].text(), kHint);
}

// The words and texts must match the program's exactly, including capitals: "obliquité" is the one
// word that begins with a small letter.
void MemoTest::definitions_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("definition");
    QTest::newRow("Orbite") << "Orbite" << kOrbitDefinition;
    QTest::newRow("Plan de l'écliptique") << "Plan de l'écliptique"
                                          << "Plan contenant l'orbite de la Terre";
    QTest::newRow("Axe de rotation") << "Axe de rotation"
                                     << "Axe autour duquel la Terre est en rotation sur elle même";
    QTest::newRow("obliquité")
        << "obliquité"
        << "Angle entre l'axe de rotation de la Terre et la perpendiculaire au plan de "
           "l'orbite terrestre (=plan de l'écliptique)";
    QTest::newRow("Excentricité")
        << "Excentricité"
        << "Paramètre exprimé en % qui mesure l'aplatissement de la forme de l'orbite. "
           "Il varie de 0% quand l'orbite est circulaire à 6% quand l'orbite est la plus "
           "elliptique";
    QTest::newRow("Foyer de l'orbite")
        << "Foyer de l'orbite"
        << "Position occupée par le soleil par rapport à l'orbite de la Terre.";
    QTest::newRow("Durée d'ensoleillement")
        << "Durée d'ensoleillement"
        << "Durée pendant laquelle le soleil éclaire directement un lieu donné";
    QTest::newRow("Cercle polaire")
        << "Cercle polaire"
        << "Limite à partir de laquelle la durée d'ensoleillement est nulle le jour du "
           "solstice d'hiver dans l'hémisphère Nord.";
}

void MemoTest::definitions() {
    QFETCH(QString, word);
    QFETCH(QString, definition);
    Harness h;
    // Checked before the choice, so a word missing from the list is reported as such and not as a
    // wrong definition.
    QVERIFY(h["Combo1"].items().contains(word));
    h.choose(QStringLiteral("Combo1"), word);
    QCOMPARE(h["Text5"].text(), definition);
    // The timer runs after each of these words, even "Durée d'ensoleillement", for which the next
    // table expects no blinking.
    QVERIFY(h["Timer5"].enabled());
}

// Each row follows one property of one element, so a word that moves several elements has several
// rows. The LL suffix is needed: Qt Test checks the type of each value against its column, and a
// plain int is not a qint64.
void MemoTest::blinkRhythm_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("property");
    QTest::addColumn<qint64>("rest");
    QTest::addColumn<qint64>("highlight");
    QTest::newRow("Orbite: ellipse turns red") << "Orbite"
                                               << "Shape17"
                                               << "BorderColor" << 0LL << 0xFFLL;
    QTest::newRow("Plan de l'écliptique: ellipse filled") << "Plan de l'écliptique"
                                                          << "Shape17"
                                                          << "BackStyle" << 0LL << 1LL;
    QTest::newRow("Axe de rotation: axis turns red") << "Axe de rotation"
                                                     << "Line8"
                                                     << "BorderColor" << 0LL << 0xFFLL;
    QTest::newRow("obliquité: prolonged axis") << "obliquité"
                                               << "Line10"
                                               << "Visible" << 0LL << 1LL;
    QTest::newRow("obliquité: line to the Sun") << "obliquité"
                                                << "Line11"
                                                << "Visible" << 0LL << 1LL;
    QTest::newRow("obliquité: vertical") << "obliquité"
                                         << "Line17"
                                         << "Visible" << 0LL << 1LL;
    QTest::newRow("obliquité: ellipse filled") << "obliquité"
                                               << "Shape17"
                                               << "BackStyle" << 0LL << 1LL;
    QTest::newRow("Cercle polaire: red circle line") << "Cercle polaire"
                                                     << "Line12"
                                                     << "Visible" << 0LL << 1LL;
    QTest::newRow("Excentricité: circle") << "Excentricité"
                                          << "Shape19"
                                          << "Visible" << 0LL << 1LL;
    // Here the values are the other way round: the ellipse is visible at rest and hidden while the
    // circle is shown.
    QTest::newRow("Excentricité: ellipse") << "Excentricité"
                                           << "Shape17"
                                           << "Visible" << 1LL << 0LL;
    // Red is the low byte and green the next one: 0xFFFF is yellow, and lowering green to 0x80
    // gives orange, 0x80FF.
    QTest::newRow("Foyer de l'orbite: Sun turns orange") << "Foyer de l'orbite"
                                                         << "Shape18"
                                                         << "BackColor" << 0xFFFFLL << 0x80FFLL;
    // Rest and highlight are equal, so the same checks now require that the border colour stays as
    // it is.
    QTest::newRow("Durée d'ensoleillement: nothing blinks") << "Durée d'ensoleillement"
                                                            << "Shape17"
                                                            << "BorderColor" << 0LL << 0LL;
}

void MemoTest::blinkRhythm() {
    QFETCH(QString, word);
    QFETCH(QString, control);
    QFETCH(QString, property);
    QFETCH(qint64, rest);
    QFETCH(qint64, highlight);
    Harness h;
    h.clock->advance(777); // the choice comes at any time; the blink counts from it
    h.choose(QStringLiteral("Combo1"), word);
    QCOMPARE(read(h, control, property), rest);
    // At 1999 ms nothing may have changed yet, and one more millisecond brings the first tick.
    // Together the two steps fix the period at exactly 2000 ms.
    h.clock->advance(1999);
    QCOMPARE(read(h, control, property), rest);
    h.clock->advance(1);
    QCOMPARE(read(h, control, property), highlight);
    // Counted from the choice, rest is expected at 4000, 8000 and 12000 ms and the highlight at
    // 6000, 10000 and 14000 ms.
    for (int i = 0; i < 3; ++i) {
        h.clock->advance(2000);
        QCOMPARE(read(h, control, property), rest);
        h.clock->advance(2000);
        QCOMPARE(read(h, control, property), highlight);
    }
}

void MemoTest::eccentricityShowsEllipseOrCircle() {
    Harness h;
    h.choose(QStringLiteral("Combo1"), QStringLiteral("Excentricité"));
    for (int tick = 0; tick < 7; ++tick) {
        // Exactly one of the two shapes may be visible. The first pass checks this before any
        // tick, the others after ticks 1 to 6.
        QVERIFY(h["Shape17"].visible() != h["Shape19"].visible());
        h.clock->advance(2000);
    }
}

void MemoTest::polarCircleDrawingStaysAfterTheFirstTick() {
    Harness h;
    h.choose(QStringLiteral("Combo1"), QStringLiteral("Cercle polaire"));
    // The choice alone does not show the drawing; it appears with the first tick.
    QVERIFY(!h["Shape22"].visible());
    for (int tick = 1; tick <= 6; ++tick) {
        h.clock->advance(2000);
        QVERIFY(h["Shape22"].visible());
        QVERIFY(h["Shape23"].visible());
        QVERIFY(h["Line13"].visible());
        // Only this line blinks: it is visible after ticks 1, 3 and 5 and hidden after 2, 4 and 6,
        // while the rest of the drawing stays.
        QCOMPARE(h["Line12"].visible(), tick % 2 == 1);
    }
    // The next choice puts the drawing away again.
    h.choose(QStringLiteral("Combo1"), QStringLiteral("Orbite"));
    QVERIFY(!h["Shape22"].visible());
    QVERIFY(!h["Shape23"].visible());
    QVERIFY(!h["Line13"].visible());
}

void MemoTest::choosingAgainRestartsFromRest_data() {
    QTest::addColumn<QString>("word");
    // "Durée d'ensoleillement" is left out because nothing blinks for it, so the test could not
    // find a highlighted state different from rest.
    for (const char* word : {"Orbite", "Plan de l'écliptique", "Axe de rotation", "obliquité",
                             "Cercle polaire", "Excentricité", "Foyer de l'orbite"}) {
        QTest::newRow(word) << QString::fromUtf8(word);
    }
}

void MemoTest::choosingAgainRestartsFromRest() {
    QFETCH(QString, word);
    Harness h;
    const QStringList atRest = sketch(h);
    h.choose(QStringLiteral("Combo1"), word);
    const QString definition = h["Text5"].text();
    // One tick has passed at 2000 ms and the next period is 500 ms old, so the second choice comes
    // in the middle of a highlight.
    h.clock->advance(2500);
    const QStringList highlighted = sketch(h);
    QVERIFY(highlighted != atRest);
    // Emptied so that the second choice has to write the definition again; otherwise the old text
    // would satisfy the comparison below.
    h["Text5"].setText(QString());

    h.choose(QStringLiteral("Combo1"), word);
    QCOMPARE(sketch(h), atRest);
    QCOMPARE(h["Text5"].text(), definition);
    QVERIFY(h["Timer5"].enabled());
    // The first tick after the new choice must give the highlight again. If the blink had merely
    // gone on from before, this tick would bring the rest state.
    nextTick(h);
    QCOMPARE(sketch(h), highlighted);
}

// Near misses of a listed word: another case, one space too many, and nothing at all.
void MemoTest::typedTextThatMatchesNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("lower case") << "orbite";
    QTest::newRow("trailing space") << "Orbite ";
    QTest::newRow("empty") << "";
}

void MemoTest::typedTextThatMatchesNothing() {
    QFETCH(QString, typed);
    Harness h;
    h.choose(QStringLiteral("Combo1"), QStringLiteral("Orbite"));
    h.clock->advance(2000);
    const QStringList red = sketch(h);
    QCOMPARE(h["Shape17"].borderColor(), Color(0xFF));

    h["Combo1"].setText(typed);
    h.clock->advance(8000);
    QCOMPARE(sketch(h), red);
    QCOMPARE(h["Text5"].text(), kOrbitDefinition);
    QVERIFY(h["Timer5"].enabled());
}

void MemoTest::typedTextEqualToAnotherWord() {
    Harness h;
    h.choose(QStringLiteral("Combo1"), QStringLiteral("Orbite"));
    h.clock->advance(2000);
    QCOMPARE(h["Shape17"].borderColor(), Color(0xFF));

    // Typing a listed word without choosing it is enough for the ticks to follow it, since each
    // tick goes by the text then in the box.
    h["Combo1"].setText(QStringLiteral("Foyer de l'orbite"));
    h.clock->advance(2000);
    // For "Orbite" this second tick would have meant rest, yet the Sun goes to its highlight. The
    // phase therefore comes from the state of the element itself and not from a count of ticks.
    QCOMPARE(h["Shape18"].backColor(), Color(0x80FF));
    QCOMPARE(h["Shape17"].borderColor(), Color(0xFF)); // no reset
    QCOMPARE(h["Text5"].text(), kOrbitDefinition);     // no new definition
    h.clock->advance(2000);
    QCOMPARE(h["Shape18"].backColor(), Color(0xFFFF));
    // The ellipse stays red through both ticks: the rule of "Orbite" no longer runs, and only a
    // real choice would put it back to black.
    QCOMPARE(h["Shape17"].borderColor(), Color(0xFF));
}

QTEST_GUILESS_MAIN(MemoTest)
#include "tst_memo.moc"
