// SPDX-License-Identifier: GPL-3.0-or-later
// The sorted list orders words as a French dictionary does: accents and case
// set aside first, ligatures spelt out, spaces and apostrophes before letters.
#include "form/form.h"
#include "form/layout.h"

#include <QTest>

using namespace variorbe;

// Adds words to the list in a jumbled order and compares the whole list with the order expected.
// The rows each isolate one sorting rule, and a fresh Form per row keeps words from mixing.
class SortedOrderTest : public QObject {
    Q_OBJECT

  private slots:
    void wordsTakeTheirPlace_data();
    void wordsTakeTheirPlace();
};

void SortedOrderTest::wordsTakeTheirPlace_data() {
    QTest::addColumn<QStringList>("added"); // in this order
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("accented initials among the others")
        << QStringList{"zèbre", "Écliptique", "Eclipse", "abri"}
        << QStringList{"abri", "Eclipse", "Écliptique", "zèbre"};
    // The first accent difference from the left decides: "coté" precedes "côte" because o against
    // ô is met at the second letter. Comparing accents from the end would swap them.
    QTest::newRow("unaccented before accented, letter by letter")
        << QStringList{"côté", "côte", "coté", "cote"} << QStringList{"cote", "coté", "côte", "côté"};
    QTest::newRow("case set aside: equal words keep their order")
        << QStringList{"orbite", "Orbite", "ORBITE"} << QStringList{"orbite", "Orbite", "ORBITE"};
    // "œuf" is compared as "oeuf", so f against v puts it before "oeuvre".
    QTest::newRow("ligatures spelt out")
        << QStringList{"ogive", "oeuvre", "œuf", "ode"} << QStringList{"ode", "œuf", "oeuvre", "ogive"};
    // The space in "Plan d'eau" sorts before the e-grave of "Planète", and its apostrophe before
    // the e of "Plan de".
    QTest::newRow("spaces and apostrophes before letters")
        << QStringList{"Planète", "Plan de l'écliptique", "Plan d'eau", "Plan"}
        << QStringList{"Plan", "Plan d'eau", "Plan de l'écliptique", "Planète"};
}

void SortedOrderTest::wordsTakeTheirPlace() {
    QFETCH(QStringList, added);
    QFETCH(QStringList, listed);
    Form form(layout::all());
    Control& list = form["Combo1"];
    for (const QString& word : added) {
        list.addItem(word);
    }
    QCOMPARE(list.items(), listed);
}

QTEST_GUILESS_MAIN(SortedOrderTest)
#include "tst_sortedorder.moc"
