// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleo/comparisontable.h"
#include "paleo/paleochart.h"
#include "paleo/paleohost.h"
#include "paleo/paleopanel.h"
#include "paleo/periodogramdialog.h"
#include "paleo/stripchoice.h"
#include "support/windowharness.h"
#include "ui/accessibility.h"
#include "ui/displaymenu.h"
#include "ui/scrollbar.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>

#include <QAccessible>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace variorbe;
using variorbe::testing::WindowHarness;

namespace {

// What a screen reader finds at one place of the tree.
struct Node {
    // Taken as the interface gives it; texts() evens out the line ends of the value before a test
    // compares it.
    QAccessible::Role role;
    QString name;
    QString value;
    QString description;
};

// Works on a copy, since replace() edits in place. Line ends become a single \n and blank space at
// both ends goes, so a text taken from a control and one taken from its interface compare equal
// even if only one of them has \r\n.
QString readable(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.trimmed();
}

// Walks the whole tree under the window, checking on the way that every child of a
// painted surface knows its parent and its place, as screen readers ask both ways.
void walk(QAccessibleInterface* iface, QList<Node>& out) {
    // A node goes in before its children, so the list is in reading order and a test can compare
    // two indexes to tell which text is read first.
    out.append({iface->role(), iface->text(QAccessible::Name), iface->text(QAccessible::Value),
                iface->text(QAccessible::Description)});
    // The class is asked for by name through the meta-object, so its header is not needed here,
    // but the string has to match the full name with its namespaces. Interfaces without a QObject,
    // and those of other widgets, are walked without the checks on parent and place.
    const bool surface =
        iface->object() != nullptr && iface->object()->inherits("variorbe::ui::ContainerWidget");
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        // A failed check returns from this call of walk() only. The failure is recorded for the
        // running test, while the callers go on with the nodes gathered so far.
        QVERIFY2(child != nullptr,
                 qPrintable(QStringLiteral("child %1 of \"%2\"").arg(i).arg(out.last().name)));
        if (surface) {
            QCOMPARE(child->parent(), iface);
            QCOMPARE(iface->indexOfChild(child), i);
        }
        walk(child, out);
    }
}

// The whole program, its pictures in the folder the build draws them into.
struct Window : WindowHarness {
    // The macro has to expand to a string literal, as QStringLiteral takes nothing else. The base
    // is already built when this body runs, so the folder is set before a test makes its first
    // click.
    Window() { platform.pictureDir = QDir(QStringLiteral(VARIORBE_PICTURE_DIR)); }
};

// A snapshot: the nodes hold copies of the texts, so a test has to call this again after a click
// or a tick to see what changed.
QList<Node> tree(WindowHarness& h) {
    QList<Node> nodes;
    walk(QAccessible::queryAccessibleInterface(h.window.get()), nodes);
    return nodes;
}

// Every text a screen reader can reach: names and values.
QStringList texts(const QList<Node>& nodes) {
    // Descriptions are left out on purpose of the search: a text that is found only in a
    // description counts as not read. Names go in as they are, values through readable().
    QStringList all;
    for (const Node& n : nodes) {
        all << n.name << readable(n.value);
    }
    return all;
}

// Goes by the name of the control in the layout, not by the name read aloud. A control without a
// widget has no interface to give, so tests that take the name from a row check widget() first.
QAccessibleInterface* interfaceOf(WindowHarness& h, const QString& control) {
    return QAccessible::queryAccessibleInterface(h.widget(control));
}

} // namespace

// Qt Test runs the slots in the order they are declared, and one with a _data twin once for each
// row of that twin. Every test builds its own Window, so clicks in one do not reach the next. What
// they do share is the list of heard events, which Listening empties when it starts.
class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void shownPanelIsReadHiddenOneIsNot_data();
    void shownPanelIsReadHiddenOneIsNot();
    void paintedTextsHaveTheirRoles();
    void commentaryLinesFollowTheTicks();
    void windowedControlsAreNamedByTheirLabel_data();
    void windowedControlsAreNamedByTheirLabel();
    void everyNameSourceExists();
    void scrollBarReadsTheModelValue();
    void memoDefinitionIsRead();
    void yearsPanelReadoutFollowsTheCursor();
    void yearsChartReadsItsCursorsAndStrips();
    void yearsChartValueIsCheckedLikeAKey_data();
    void yearsChartValueIsCheckedLikeAKey();
    void slidersSpeakTheirUnitTextFirst_data();
    void slidersSpeakTheirUnitTextFirst();
    void resultsAreToldWhereTheyChange();
    void dayChangeTellsTheInsolation();
    void checkableMenuItemsSayTheirState();
    void comparisonTableIsWalkedCellByCell();
    void periodogramPeaksAreAList();
};

// A row is a route through the window: the controls to click in order, how far to move the clock
// afterwards, then the texts that must be in the tree and those that must not.
void AccessibilityTest::shownPanelIsReadHiddenOneIsNot_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<QStringList>("notRead");

    // These three are expected in one row and forbidden in others. Sharing the constant matters
    // for the forbidden side: a misspelt text would be absent anyway and the check would pass
    // without testing a thing.
    const QString aboutTitle = QStringLiteral(
        "Recherche des facteurs à l'origine des changements climatiques des 700 000 dernières années.");
    const QString energyTitle =
        QStringLiteral("Modèle de l'énergie reçue en fonction de la distance au soleil");
    const QString polarCircle =
        QStringLiteral("Cercle Polaire : Au delà de sa latitude l'ensoleillement est égal à 0 "
                       "lors du solstice d'hiver de l'hémisphère nord.");
    // No click and no time: what is read as soon as the window is up. The captions of panels that
    // a menu would open must not be there yet.
    QTest::newRow("start: about box and memo")
        << QStringList() << 0
        << QStringList{"A propos de Variorbe",
                       aboutTitle,
                       "Ver 2.0",
                       "Ok",
                       "Prénom Nom, mathématiques",
                       "Mémo",
                       "Mots clés",
                       "Définition",
                       "Cliquer sur les mots clés ci dessus pour avoir des définitions"}
        << QStringList{energyTitle, polarCircle, "100 000 et 400 000 ans",
                       "Effet des variations d'excentricité"};
    // Command1 is the button captioned Ok. Closing the box has to take its texts out of the tree
    // and leave the memo in.
    QTest::newRow("about box closed")
        << QStringList{"Command1"} << 0 << QStringList{"Mémo"} << QStringList{aboutTitle, "Ver 2.0", "Ok"};
    // The text of the angle is 23,45° here, although the bar HScroll4 counts in whole tenths and
    // reads 23,4° at the same moment, as scrollBarReadsTheModelValue() checks.
    QTest::newRow("calculator") << QStringList{"influence", "equinoxe"} << 0
                                << QStringList{"Influence de l'angle de l'axe",
                                               "Calculs",
                                               "Durée de l'ensoleillement",
                                               "8h 39 mn",
                                               "Valeur de l'angle",
                                               "23,45°",
                                               "Sélection de la latitude",
                                               "90 : Pôle Nord",
                                               polarCircle}
                                << QStringList{energyTitle, "100 000 et 400 000 ans", "41 000 ans"};
    // Reached through the same menu as the calculator, whose texts have to be gone: polarCircle
    // and "Calculs" are expected in the row above and forbidden here.
    QTest::newRow("distance plot") << QStringList{"influence", "distance"} << 0
                                   << QStringList{"Influence de la distance au soleil", energyTitle,
                                                  "Distance au soleil (unité arbitraire)"}
                                   << QStringList{polarCircle, "Calculs"};
    // The speed frame and the Earth stay hidden until a case is chosen and the first tick.
    QTest::newRow("eccentricity, no case yet")
        << QStringList{"ex"} << 0
        << QStringList{"Périodicité du changement", "100 000 et 400 000 ans", "Pause"}
        << QStringList{"Vitesse de l'animation", "La Terre et son axe de rotation", polarCircle};
    // The two texts expected here are the ones the row before forbids. A case is chosen, and
    // moving the clock by 3000 is enough for the first tick to show them.
    QTest::newRow("eccentricity running")
        << QStringList{"ex", "max"} << 3000
        << QStringList{"Vitesse de l'animation", "La Terre et son axe de rotation"}
        << QStringList{"Solstices   HN : hiver, HS : été"}; // commentary hidden
    // Unlike the row above, no time has to pass: the picture of the Earth is there as soon as the
    // case is chosen.
    QTest::newRow("obliquity") << QStringList{"ob", "obmin"} << 0
                               << QStringList{"Modification de l'obliquité", "41 000 ans",
                                              "La Terre vue de côté, inclinaison de son axe de rotation"}
                               << QStringList{"100 000 et 400 000 ans", "Effet des variations d'obliquité"};
    QTest::newRow("axis sketch") << QStringList{"influence", "orientation"} << 0
                                 << QStringList{"Axe de rotation"} << QStringList{"41 000 ans", "Calculs"};
}

void AccessibilityTest::shownPanelIsReadHiddenOneIsNot() {
    QFETCH(QStringList, clicks);
    QFETCH(int, elapsed);
    QFETCH(QStringList, read);
    QFETCH(QStringList, notRead);
    Window h;
    for (const QString& c : clicks) {
        h.click(c);
    }
    // Comes after the clicks, since they are what starts the animation. Most rows give 0 and stay
    // at the state right after the last click.
    h.clock->advance(elapsed);
    // contains() on this list compares whole texts, not parts of them, so "Ok" is not found inside
    // a longer sentence and an expected text must be spelt out to its last full stop.
    const QStringList found = texts(tree(h));
    for (const QString& t : read) {
        QVERIFY2(found.contains(t), qPrintable(QStringLiteral("not read: \"%1\"").arg(t)));
    }
    for (const QString& t : notRead) {
        QVERIFY2(!found.contains(t), qPrintable(QStringLiteral("read although hidden: \"%1\"").arg(t)));
    }
}

void AccessibilityTest::paintedTextsHaveTheirRoles() {
    Window h;
    h.click("influence");
    h.click("equinoxe");
    const QList<Node> nodes = tree(h);
    // Finds the first node with exactly this role and name, as an index in reading order. The role
    // is needed as well, because a label and the field beside it carry the same name.
    const auto at = [&nodes](QAccessible::Role role, const QString& name) {
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            if (nodes[i].role == role && nodes[i].name == name) {
                return i;
            }
        }
        // The cast keeps both return types alike; a plain -1 would be an int and the lambda's type
        // could not be deduced.
        return qsizetype(-1);
    };
    QVERIFY(at(QAccessible::Grouping, "Influence de l'angle de l'axe") >= 0);
    QVERIFY(at(QAccessible::Grouping, "Calculs") >= 0);
    QVERIFY(at(QAccessible::StaticText, "Rayonnement solaire") >= 0);
    // Frames drawn without a caption are named after what they hold.
    QVERIFY(at(QAccessible::Grouping, "A propos de Variorbe") >= 0);
    // A field is read after the label beside it, and carries its text.
    const qsizetype label = at(QAccessible::StaticText, "Durée de l'ensoleillement");
    // Same name as the label above, other role: the field has taken its name from the label.
    const qsizetype field = at(QAccessible::EditableText, "Durée de l'ensoleillement");
    // The label is checked on its own, because with a missing label at -1 a field found anywhere
    // would pass the comparison. The field needs no such check: being greater than an index of 0
    // or more, it was found.
    QVERIFY(label >= 0 && field > label);
    QCOMPARE(nodes[field].value, QStringLiteral("8h 39 mn"));
    QVERIFY(at(QAccessible::ScrollBar, "Sélection de la latitude") >
            at(QAccessible::StaticText, "Sélection de la latitude"));

    // A picture's own description is read with it.
    h.click("ob");
    h.click("obmin");
    // The text is written into a copy of the image, so the control must be given the picture back
    // before the tree can show it. The key "Description" is the one the program's own pictures use
    // as well.
    QImage described = h["Image2"].picture();
    described.setText(QStringLiteral("Description"), QStringLiteral("Solstice de juin, axe incliné de 20°"));
    h["Image2"].setPicture(described);
    // Without this flag the loop would pass when no node has the name, having compared nothing.
    bool found = false;
    for (const Node& n : tree(h)) {
        if (n.name == QStringLiteral("La Terre vue de côté, inclinaison de son axe de rotation")) {
            QCOMPARE(n.role, QAccessible::Graphic);
            QCOMPARE(n.description, QStringLiteral("Solstice de juin, axe incliné de 20°"));
            found = true;
        }
    }
    QVERIFY(found);
}

void AccessibilityTest::commentaryLinesFollowTheTicks() {
    Window h;
    // Put in the queue before the click on "effet", so that the answer is already there when the
    // program asks for one.
    h.platform.answers.push_back(QStringLiteral("TOLV"));
    h.click("effet");
    // Stops here if the answer was not accepted. Without the commentary frame, the searches below
    // would fail for a reason harder to see.
    QVERIFY(h["Frame5"].visible());
    h.click("ex");
    h.click("max");
    h.clock->advance(3000);
    // The caption is taken from the control rather than spelt out, so the test holds for whichever
    // commentary the tick has reached; only the agreement between control and tree matters.
    const QString first = h["Label1"].caption();
    QStringList found = texts(tree(h));
    QVERIFY2(found.contains(first), qPrintable(first));
    QVERIFY(found.contains(readable(h["Label2"].caption())));
    QVERIFY(found.contains(QStringLiteral("Effet des variations d'excentricité")));

    // The wait depends on the speed bar: at 3000 it would be 2000, and a higher value makes it
    // shorter. The check that the caption differs proves that a further tick did come.
    h.clock->advance(5000 - h["HScroll1"].value());
    const QString second = h["Label1"].caption();
    QVERIFY(second != first);
    found = texts(tree(h));
    QVERIFY2(found.contains(second), qPrintable(second));
    // The old commentary must be gone, not just joined by the new one: a name kept from the first
    // reading would fail here.
    QVERIFY(!found.contains(first));
    QVERIFY(found.contains(QStringLiteral("La Terre et son axe de rotation")));
}

// The expected name is the caption of the label beside the control, except in the last two rows,
// where the control has a caption of its own and needs no label.
void AccessibilityTest::windowedControlsAreNamedByTheirLabel_data() {
    QTest::addColumn<QStringList>("clicks"); // what shows the control's panel
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // Shared by the three rows whose controls sit on the calculator's panel.
    const QStringList calculator{"influence", "equinoxe"};
    QTest::newRow("Text4") << calculator << "Text4"
                           << "Durée de l'ensoleillement";
    QTest::newRow("Text3") << calculator << "Text3"
                           << "Latitude selectionnée";
    QTest::newRow("VScroll1") << calculator << "VScroll1"
                              << "Sélection de la latitude";
    QTest::newRow("HScroll1") << QStringList{"ex", "max"} << "HScroll1"
                              << "Vitesse de l'animation";
    QTest::newRow("HScroll3") << QStringList{"influence", "distance"} << "HScroll3"
                              << "Distance au soleil (unité arbitraire)";
    QTest::newRow("Combo1") << QStringList() << "Combo1"
                            << "Mots clés";
    QTest::newRow("Check1, its own caption") << QStringList{"influence", "orientation"} << "Check1"
                                             << "Afficher les positions de la Terre en soltice";
    QTest::newRow("Command1, its own caption") << QStringList() << "Command1"
                                               << "Ok";
}

void AccessibilityTest::windowedControlsAreNamedByTheirLabel() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, control);
    QFETCH(QString, name);
    Window h;
    for (const QString& item : clicks) {
        h.click(item);
    }
    // Has to come before interfaceOf(), whose result is used at once: without a widget there would
    // be no interface to ask.
    QVERIFY(h.widget(control) != nullptr);
    QCOMPARE(interfaceOf(h, control)->text(QAccessible::Name), name);
}

void AccessibilityTest::everyNameSourceExists() {
    Window h;
    // Each panel in turn, so that every control has been shown once.
    for (const QStringList& clicks : {QStringList{"influence", "equinoxe"}, QStringList{"ex", "max"},
                                      QStringList{"prec", "ex1"}, QStringList{"influence", "distance"}}) {
        for (const QString& item : clicks) {
            h.click(item);
        }
    }
    // Goes through the form itself instead of a list of names, so a control added to the layout
    // later is checked too, provided one of the clicks above shows its panel.
    for (const auto& c : h.app->form().controls()) {
        // Left out are controls without a window of their own, frames, and controls that declare
        // neither a label nor an accessible name. The last have no declared source to check; a
        // button may simply use its caption.
        if (!isWindowed(c->kind()) || c->kind() == Kind::Frame ||
            (c->labelledBy().isEmpty() && c->accessibleName().isEmpty())) {
            continue;
        }
        const QString control = c->name();
        QVERIFY2(h.widget(control) != nullptr, qPrintable(control));
        // labelledBy() holds the name of another control. A name that matches none, or a label
        // with an empty caption, would leave the reader without a name, so both are checked and
        // the message tells which source is at fault.
        if (!c->labelledBy().isEmpty()) {
            const Control* label = h.app->form().find(c->labelledBy());
            QVERIFY2(label != nullptr && !label->caption().isEmpty(), qPrintable(c->labelledBy()));
        }
        // Asked of every control that got this far, whether its name comes from a label or was
        // given directly.
        QVERIFY2(!interfaceOf(h, control)->text(QAccessible::Name).isEmpty(), qPrintable(control));
    }
}

void AccessibilityTest::scrollBarReadsTheModelValue() {
    Window h;
    h.click("influence");
    h.click("equinoxe");
    // HScroll4 runs from 250 tenths of a degree at its left end down to 200; read in degrees.
    QAccessibleInterface* bar = interfaceOf(h, "HScroll4");
    QCOMPARE(bar->role(), QAccessible::ScrollBar);
    // The same interface a screen reader uses to read the value and to set it, so what follows
    // tests both directions.
    QAccessibleValueInterface* value = bar->valueInterface();
    QVERIFY(value != nullptr);
    // The model holds 234 and the interface gives 234 / 10. QCOMPARE allows a small rounding
    // difference between doubles, so the division need not be exact to the last bit.
    QCOMPARE(value->currentValue().toDouble(), 23.4);
    QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("23,4°"));
    QCOMPARE(bar->text(QAccessible::Description), QStringLiteral("23,4°"));
    // The bounds come in number order, 20 before 25, although the bar runs the other way, from 250
    // down to 200. Without that turn a reader would get a minimum above the maximum.
    QCOMPARE(value->minimumValue().toDouble(), 20.0);
    QCOMPARE(value->maximumValue().toDouble(), 25.0);
    QCOMPARE(value->minimumStepSize().toDouble(), 0.1);

    // Kept to show that setting the value through the interface runs the program's own
    // calculation. A change of the bar's number alone would leave this field as it was.
    const QString before = h["Text1"].text();
    value->setCurrentValue(24.0); // as the user would: the bar's Change runs
    // 24 degrees become 24 × 10 = 240 in the model.
    QCOMPARE(h["HScroll4"].value(), 240);
    QVERIFY(h["Text1"].text() != before);
    // The bar, which has the focus, carries the four results the fields show, in French numbers.
    QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("24°"));
    const QString results = bar->text(QAccessible::Description);
    // The polar circle lies at 90 minus the angle: 90 − 24 = 66. The start is compared word for
    // word, the duration just below only by its presence.
    QVERIFY2(results.startsWith(QStringLiteral("24° ; position du cercle polaire 66° ; latitude 45° ; ")),
             qPrintable(results));
    QVERIFY2(results.contains(h["Text4"].text()), qPrintable(results));
    // Past an end it stops there; what is no number is ignored.
    value->setCurrentValue(40);
    // 40 degrees would be 400 tenths, beyond the end at 250.
    QCOMPARE(h["HScroll4"].value(), 250);
    // The bar stands at its upper end for these two on purpose. A text turned into a number gives
    // 0, which would be held at the other end, 200; finding 250 afterwards shows that the request
    // was dropped and not just limited.
    value->setCurrentValue(std::numeric_limits<double>::quiet_NaN());
    value->setCurrentValue(QStringLiteral("beaucoup"));
    QCOMPARE(h["HScroll4"].value(), 250);
    // 20.04 × 10 = 200.4, which rounds to 200.
    value->setCurrentValue(20.04); // to the nearest tenth
    QCOMPARE(h["HScroll4"].value(), 200);

    // A bar read as its bare number has no description, which would go stale in a screen reader's
    // copy as the value changes.
    h.click("ex");
    h.click("max");
    QAccessibleInterface* speed = interfaceOf(h, "HScroll1");
    // Here the value is passed on as it is: 3000 set, 3000 read, with no change of unit.
    speed->valueInterface()->setCurrentValue(3000);
    QCOMPARE(speed->valueInterface()->currentValue().toInt(), 3000);
    QCOMPARE(speed->text(QAccessible::Description), QString());
}

void AccessibilityTest::memoDefinitionIsRead() {
    Window h;
    h.choose("Combo1", QStringLiteral("Orbite"));
    // Taken from the field after the choice and passed through readable(), so it can be compared
    // with the tree, whose texts are brought to the same form below.
    const QString definition = readable(h["Text5"].text());
    QVERIFY(definition.startsWith(QStringLiteral("Orbite"), Qt::CaseInsensitive) || definition.size() > 20);
    bool found = false;
    // The definition must be found at the node named after its label, not just anywhere in the
    // tree. The flag makes a missing node a failure.
    for (const Node& n : tree(h)) {
        if (n.name == QStringLiteral("Définition")) {
            QCOMPARE(readable(n.value), definition);
            found = true;
        }
    }
    QVERIFY(found);
    // The list, which keeps the focus, carries it to be announced.
    QCOMPARE(readable(interfaceOf(h, "Combo1")->text(QAccessible::Description)), definition);
}

void AccessibilityTest::yearsPanelReadoutFollowsTheCursor() {
    Window h;
    h.click(QStringLiteral("ans"));
    QWidget* chart = h.window->findChild<paleo::PaleoChart*>();
    QVERIFY(chart != nullptr);
    // Cursor A starts at age 0 and this key adds 10 000 years, hence the first readout expected
    // below.
    QTest::keyClick(chart, Qt::Key_PageUp, Qt::NoModifier);
    // The narrow no-break space that French typography puts between thousands. An ordinary space
    // would not match, and the two look the same in a failure message.
    const QString nnbsp(QChar(0x202F));
    // Walks the tree again at each call, so it gives the readout of the moment. An empty string
    // means that no such text is in the tree, which the last check relies on.
    auto readout = [&h] {
        for (const Node& n : tree(h)) {
            if (n.role == QAccessible::StaticText && n.name.startsWith(QStringLiteral("Excentricité : "))) {
                return n.name;
            }
        }
        return QString();
    };
    QStringList found = texts(tree(h));
    QVERIFY(found.contains("Il y a 10" + nnbsp + "000 ans"));
    QVERIFY(found.contains(QStringLiteral("Exporter les données…")));
    // Only the start is compared, since the list of sources that follows is not this test's
    // concern.
    QVERIFY(std::any_of(found.begin(), found.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("Sources des données : "));
    }));
    const QString before = readout();
    QVERIFY2(before.contains(QStringLiteral("Insolation : ")), qPrintable(before));
    // From 10 000, ten more pages of 10 000 lead to 110 000; the single step to the right then
    // takes off 1 000, which gives the 109 000 expected below. Right goes towards the present.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(chart, Qt::Key_PageUp, Qt::NoModifier);
    }
    QTest::keyClick(chart, Qt::Key_Right, Qt::NoModifier);
    found = texts(tree(h));
    QVERIFY(found.contains("Il y a 109" + nnbsp + "000 ans"));
    QVERIFY(!found.contains("Il y a 10" + nnbsp + "000 ans"));
    QVERIFY(readout() != before);
    // Hidden with its panel.
    h.click(QStringLiteral("ex"));
    QVERIFY(readout().isEmpty());
}

namespace {

// An event as a screen reader's bridge gets it, with what its object reads at that moment.
struct Heard {
    // Texts and values are copied when the event arrives. What the object says later does not
    // alter the record, and this is how a test can prove that the words were ready before the
    // value change was raised.
    QAccessible::Event type;
    QString name;
    QString description;
    QVariant value;   // the value interface's, in the unit read out
    QVariant carried; // what a value change carries
    QObject* object;  // the widget, for those read by their current text
};
// Outside any test because listen() is a plain function with no object of its own to keep the
// events in.
QList<Heard> heard;

void listen(QAccessibleEvent& event) {
    // Events whose object has no interface have nothing to read out and are dropped, so they do
    // not count in the tests either.
    QAccessibleInterface* iface = event.accessibleInterface();
    if (iface == nullptr) {
        return;
    }
    QAccessibleValueInterface* value = iface->valueInterface();
    // The cast is allowed only for this type of event, which is why the type is tested first.
    // Objects without a value interface leave an invalid variant in the value's place.
    heard.append({event.type(), iface->text(QAccessible::Name), iface->text(QAccessible::Description),
                  value != nullptr ? value->currentValue() : QVariant(),
                  event.type() == QAccessible::ValueChanged
                      ? static_cast<QAccessibleValueChangeEvent&>(event).value()
                      : QVariant(),
                  event.object()});
}

// While it lives, hears what a screen reader would be sent, in its order: offscreen, Qt sends nothing.
struct Listening {
    // The list is emptied before the listener is set, so nothing from an earlier test is left in
    // it. Tests create this object after their set-up clicks and focus changes, which keeps those
    // events out of the counts.
    Listening() {
        heard.clear();
        ui::setAnnouncementListener(listen);
    }
    // Takes the listener away even when a failed check leaves the test early, so events of the
    // next test's set-up are not recorded.
    ~Listening() { ui::setAnnouncementListener(nullptr); }
    // The destructor of a copy would remove the listener while the first object still lives, so
    // copies are ruled out.
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
};

// The window has the keyboard, so that a widget given the focus has it.
bool activate(WindowHarness& h) {
    // This only asks for activation, which the window system grants later. Hence the wait, whose
    // result every caller checks before it sets the focus.
    h.window->activateWindow();
    return QTest::qWaitForWindowActive(h.window.get());
}

// Compares with the name the object had when the event came, so a label whose text changes is
// found under its new text. The order is kept, but not the position in the whole list;
// firstHeard() gives that.
QList<Heard> heardFrom(const QString& name, QAccessible::Event type) {
    QList<Heard> out;
    for (const Heard& e : heard) {
        if (e.name == name && e.type == type) {
            out << e;
        }
    }
    return out;
}

// Returns an index into the whole list, so that two events of different types can be put in order,
// or -1 if none came.
qsizetype firstHeard(const QString& name, QAccessible::Event type) {
    for (qsizetype i = 0; i < heard.size(); ++i) {
        if (heard[i].name == name && heard[i].type == type) {
            return i;
        }
    }
    return -1;
}

// For failure messages: one event a line, its type in hexadecimal as Qt's headers write it, so a
// value change shows as 800e. The three texts go in by a single arg() call, so a percent sign
// inside one of them is not taken for a place to fill.
QString heardList() {
    QStringList out;
    for (const Heard& e : heard) {
        out << QStringLiteral("%1 %2 [%3] %4")
                   .arg(int(e.type), 0, 16)
                   .arg(e.name, e.description, e.value.toString());
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace

void AccessibilityTest::yearsChartReadsItsCursorsAndStrips() {
    Window h;
    h.click(QStringLiteral("ans"));
    // Taken from the panel with its own type, as the tests on the cursors need its ages as well.
    paleo::PaleoChart* chart = h.paleo->panel()->chart();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart);
    QCOMPARE(iface->role(), QAccessible::Chart);
    // The two cursors, then the strips, read as text: title, then the range of the scale; the five
    // curves of the orbit, insolation and temperature, and the CO₂.
    QCOMPARE(iface->childCount(), 2 + 6);
    QAccessibleInterface* a = iface->child(0);
    QAccessibleInterface* b = iface->child(1);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Curseur A"));
    QCOMPARE(b->text(QAccessible::Name), QStringLiteral("Curseur B"));
    QCOMPARE(a->role(), QAccessible::Slider);
    QVERIFY(b->valueInterface() != nullptr);
    QVERIFY(!a->state().invisible);
    // An unplaced B is still a child, only marked invisible. The strips therefore keep their
    // indexes, 2 to 7, whether or not B is in use.
    QVERIFY(b->state().invisible); // B is not placed yet
    QCOMPARE(iface->child(7)->text(QAccessible::Name), QStringLiteral("CO₂ (ppmv), échelle de 160 à 310"));
    QCOMPARE(iface->child(2)->text(QAccessible::Name),
             QStringLiteral("Excentricité, échelle de 0,00 à 0,06"));
    QCOMPARE(iface->child(3)->role(), QAccessible::StaticText);
    // Asks both ways for each child, as walk() does, but here for the chart's own children.
    for (int i = 0; i < iface->childCount(); ++i) {
        QCOMPARE(iface->indexOfChild(iface->child(i)), i);
        QCOMPARE(iface->child(i)->parent(), iface);
    }
    // With the focus, the cursor moved last is the focused child.
    QVERIFY(activate(h));
    // Needs the active window of the line before; without it the widget would not have the focus
    // and no child would report it.
    chart->setFocus();
    QCOMPARE(iface->focusChild(), a);
    // Shift turns the key to cursor B, which this first step also places, so B becomes visible and
    // takes over the focus from A.
    QTest::keyClick(chart, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(iface->focusChild(), b);
    QVERIFY(!b->state().invisible && b->state().focused);
}

// A screen reader may set a cursor's value to anything: it lands on the axis and its grid, as a key
// would take it, and what is not a number is ignored.
void AccessibilityTest::yearsChartValueIsCheckedLikeAKey_data() {
    QTest::addColumn<bool>("b");
    QTest::addColumn<QVariant>("asked");
    QTest::addColumn<int>("age");
    // Each case is tried on both cursors. A row's name starts with the letter of its cursor, which
    // keeps the names apart.
    for (const bool b : {false, true}) {
        const char* c = b ? "B, " : "A, ";
        QTest::newRow(qPrintable(c + QStringLiteral("on the grid"))) << b << QVariant(115000) << 115000;
        // 12.3456 thousand lies nearest to 12.
        QTest::newRow(qPrintable(c + QStringLiteral("a fraction, to the nearest thousand")))
            << b << QVariant(12345.6) << 12000;
        // 2 to the power 31 is 2 147 483 648, one more than a 32-bit int holds. It has to be
        // limited to the axis before it is narrowed, or it could come out negative and land at the
        // other end.
        QTest::newRow(qPrintable(c + QStringLiteral("past the oldest end")))
            << b << QVariant(qint64(1) << 31) << 700000;
        // Ages count backwards from the present, so the future is negative and the axis ends at
        // −100 000.
        QTest::newRow(qPrintable(c + QStringLiteral("past the future end")))
            << b << QVariant(-2e9) << -100000;
        // For this row and the next two the expected age is 40 000, where the test puts the cursor
        // beforehand: the request changes nothing.
        QTest::newRow(qPrintable(c + QStringLiteral("not a number")))
            << b << QVariant(std::numeric_limits<double>::quiet_NaN()) << 40000;
        QTest::newRow(qPrintable(c + QStringLiteral("infinite")))
            << b << QVariant(std::numeric_limits<double>::infinity()) << 40000;
        QTest::newRow(qPrintable(c + QStringLiteral("text")))
            << b << QVariant(QStringLiteral("beaucoup")) << 40000;
    }
}

void AccessibilityTest::yearsChartValueIsCheckedLikeAKey() {
    QFETCH(bool, b);
    QFETCH(QVariant, asked);
    QFETCH(int, age);
    Window h;
    h.click(QStringLiteral("ans"));
    paleo::PaleoChart* chart = h.paleo->panel()->chart();
    // The cursor under test always starts at 40 000. When that is B, A stands apart at 90 000, so
    // a value that went to the wrong cursor would show.
    chart->setCursorAge(b ? 90000 : 40000);
    if (b) {
        chart->setCursorBAge(40000);
    }
    // Child 0 is cursor A and child 1 is B, the order yearsChartReadsItsCursorsAndStrips() checks.
    QAccessibleInterface* cursor = QAccessible::queryAccessibleInterface(chart)->child(b ? 1 : 0);
    cursor->valueInterface()->setCurrentValue(asked);
    // A cursor B that is not placed has no age. The −1 standing in for it is off the grid of
    // thousands and cannot be mistaken for a real one.
    QCOMPARE(b ? chart->cursorBAge().value_or(-1) : chart->cursorAge(), age);
    // The interface must tell the age the cursor landed on, not the one it was asked for.
    QCOMPARE(cursor->valueInterface()->currentValue().toInt(), age);
    // The other cursor stays where it was.
    QCOMPARE(b ? chart->cursorAge() : chart->cursorBAge().value_or(-1), b ? 90000 : -1);
}

// One step of each slider-like control: the value a screen reader gets is in the unit the pupil
// sees, and its French text is in the description before the value change is raised.
void AccessibilityTest::slidersSpeakTheirUnitTextFirst_data() {
    QTest::addColumn<QString>("panel");   // a menu item, or "ans" for the 700 000 ans panel
    QTest::addColumn<QString>("control"); // a layout control, or a widget of the panel
    // Stored as an int and turned back into Qt::Key by the test.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("name"); // of the object that speaks
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("said"); // how the description starts
    const QString nnbsp(QChar(0x202F));
    // Tenths of a degree: one step from 23,4° towards 25° at the left end.
    QTest::newRow("angle of the axis")
        << "equinoxe"
        << "HScroll4" << int(Qt::Key_Left) << false
        << "Angle de l'axe de rotation de la terre avec la perpendiculaire au "
           "plan de l'orbite terrestre"
        << 23.5 << "23,5° ; position du cercle polaire 66,5° ; latitude 45° ; ";
    // From the pole at the top (90) towards the equator: 45° then 44°.
    QTest::newRow("latitude of the calculator")
        << "equinoxe"
        << "VScroll1" << int(Qt::Key_Down) << false << "Sélection de la latitude" << 44.0
        << "44° ; valeur de l'angle 23,4° ; ";
    // Energy falls as the square of the distance: a quarter at distance 2.
    QTest::newRow("distance") << "distance"
                              << "HScroll3" << int(Qt::Key_Right) << false
                              << "Distance au soleil (unité arbitraire)" << 2.0
                              << "distance 2, énergie reçue 0,25";
    // One step up from 65° N, the latitude the panel opens with.
    QTest::newRow("latitude of the 700 000 ans panel")
        << "ans"
        << "latitude" << int(Qt::Key_Right) << false << "Latitude" << 66.0 << "66° N, insolation ";
    // Left goes back in time: from age 0 to 1 000 years ago.
    QTest::newRow("cursor A") << "ans"
                              << "chart" << int(Qt::Key_Left) << false << "Curseur A" << 1000.0
                              << "il y a 1" + nnbsp + "000 ans : excentricité ";
    // B has no place yet, so its first step counts from A at 0: one page, 10 000 years. Its words
    // begin with its name, unlike those of A.
    QTest::newRow("cursor B, from A") << "ans"
                                      << "chart" << int(Qt::Key_PageUp) << true << "Curseur B" << 10000.0
                                      << "Curseur B, il y a 10" + nnbsp + "000 ans : excentricité ";
}

void AccessibilityTest::slidersSpeakTheirUnitTextFirst() {
    QFETCH(QString, panel);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QString, name);
    QFETCH(double, value);
    QFETCH(QString, said);
    Window h;
    // The calculator and the distance plot are entries under "influence", which has to be opened
    // first; "ans" is clicked directly.
    if (panel != QStringLiteral("ans")) {
        h.click(QStringLiteral("influence"));
    }
    h.click(panel);
    QWidget* w =
        panel == QStringLiteral("ans") ? h.paleo->panel()->findChild<QWidget*>(control) : h.widget(control);
    QVERIFY(w != nullptr);
    if (control == QStringLiteral("chart")) {
        w = h.paleo->panel()->chart();
    }
    QVERIFY(activate(h));
    // The focus is given before listening starts. The focus event of the widget itself is
    // therefore not recorded, and the check on focus further down can rely on that.
    w->setFocus();
    const Listening listening;
    QTest::keyClick(w, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    // One key press must give one value change: a second would make the screen reader speak twice.
    const QList<Heard> changes = heardFrom(name, QAccessible::ValueChanged);
    QVERIFY2(changes.size() == 1, qPrintable(heardList()));
    QCOMPARE(changes.front().value.toDouble(), value);
    // When the value change arrives, the words are already there.
    QVERIFY2(changes.front().description.startsWith(said), qPrintable(changes.front().description));
    // The description's own event has to come first, as a reader that keeps a copy would otherwise
    // speak the old words with the new value.
    const qsizetype described = firstHeard(name, QAccessible::DescriptionChanged);
    QVERIFY2(described >= 0 && described < firstHeard(name, QAccessible::ValueChanged),
             qPrintable(heardList()));
    // The words must not change again between the two events.
    QCOMPARE(heard[described].description, changes.front().description);
    // A cursor reached for the first time takes the focus, once its words are there.
    const qsizetype focused = firstHeard(name, QAccessible::Focus);
    // Only the cursors are children that receive the focus as they move. The other controls had it
    // before the listening began, so no focus event may be heard from them.
    QCOMPARE(focused >= 0, control == QStringLiteral("chart"));
    QVERIFY2(focused < 0 || focused > described, qPrintable(heardList()));
}

// Results shown away from the control that moved are told where they change, once a step.
void AccessibilityTest::resultsAreToldWhereTheyChange() {
    Window h;
    h.platform.answers.push_back(QStringLiteral("TOLV"));
    h.click("effet");
    {
        // The slideshow: each step tells its picture and its season.
        h.click("prec");
        h.click("ex1");
        const Listening listening;
        // Exactly one interval, so exactly one step of the slideshow is due.
        h.clock->advance(h["Timer3"].interval());
        const QString picture = QStringLiteral("Orientation de l'axe de rotation de la Terre sur son orbite");
        const QList<Heard> shown = heardFrom(picture, QAccessible::DescriptionChanged);
        QVERIFY2(shown.size() == 1, qPrintable(heardList()));
        // What is told must be the text stored in the picture now shown. The check below it rules
        // out that both are merely empty.
        QCOMPARE(shown.front().description, h["Image3"].picture().text(QStringLiteral("Description")));
        QVERIFY(!shown.front().description.isEmpty());
        const QString season = readable(h["Label1"].caption());
        // The event is found under the new season, because listen() reads the name after the label
        // has changed.
        QCOMPARE(heardFrom(season, QAccessible::NameChanged).size(), 1);
        // Nothing more until the next step.
        heard.clear();
        // Half an interval after a step: nothing is due. With the whole interval added below, the
        // clock stands at one and a half, past the second step and short of the third, so again
        // one event is expected.
        h.clock->advance(h["Timer3"].interval() / 2);
        QVERIFY2(heard.isEmpty(), qPrintable(heardList()));
        h.clock->advance(h["Timer3"].interval());
        QCOMPARE(heardFrom(picture, QAccessible::DescriptionChanged).size(), 1);
        QVERIFY(heardFrom(picture, QAccessible::DescriptionChanged).front().description !=
                shown.front().description);
    }
    {
        // The sketch's check boxes tell what their press drew or erased.
        h.click("influence");
        h.click("orientation");
        // The starting state is remembered instead of assumed, as it decides whether the press
        // draws the orbit or erases it and so which sentence is expected.
        const bool orbitShown = h["Shape12"].visible();
        // The first listener ended with its block. This one starts with an empty list, after the
        // clicks that open the sketch.
        const Listening listening;
        QTest::mouseClick(h.widget("Check2"), Qt::LeftButton);
        QCOMPARE(h["Shape12"].visible(), !orbitShown);
        const QList<Heard> told =
            heardFrom(QStringLiteral("Afficher l'orbite"), QAccessible::DescriptionChanged);
        QVERIFY2(told.size() == 1, qPrintable(heardList()));
        QCOMPARE(told.front().description, orbitShown ? QStringLiteral("L'orbite est effacée.")
                                                      : QStringLiteral("L'orbite est dessinée."));
    }
}

void AccessibilityTest::dayChangeTellsTheInsolation() {
    Window h;
    h.click(QStringLiteral("ans"));
    paleo::PaleoPanel* panel = h.paleo->panel();
    QComboBox* day = panel->dayChoice();
    QVERIFY(activate(h));
    day->setFocus();
    const Listening listening;
    QTest::keyClick(day, Qt::Key_Down); // the June solstice, then the September equinox
    // Cuts the readout down to what follows "Insolation : " on its own line, so the figure comes
    // from the panel and is not written into the test.
    const QString insolation =
        panel->readout()->text().section(QStringLiteral("Insolation : "), 1).section(QLatin1Char('\n'), 0, 0);
    QVERIFY(!insolation.isEmpty());
    QList<Heard> told;
    // Picked by the widget and not by name, because what counts here is that the list with the
    // focus does the telling.
    for (const Heard& e : heard) {
        if (e.object == day && e.type == QAccessible::DescriptionChanged) {
            told << e;
        }
    }
    // More than one description may be raised for a single key. The last is the one a reader is
    // left with, so that one is compared.
    QVERIFY2(!told.isEmpty(), qPrintable(heardList()));
    QVERIFY2(told.last().description.startsWith(QStringLiteral("équinoxe de septembre : insolation ")) &&
                 told.last().description.contains(QStringLiteral(" à 65° N, aujourd'hui")),
             qPrintable(told.last().description));
    // Only the first word, the figure, has to be the same in both places; the words around it may
    // differ.
    QVERIFY2(told.last().description.contains(insolation.section(QLatin1Char(' '), 0, 0)),
             qPrintable(insolation));
}

void AccessibilityTest::checkableMenuItemsSayTheirState() {
    Window h;
    h.click(QStringLiteral("ans"));
    struct Item {
        QMenu* menu;
        QString text;
    };
    QMenu* display = h.window->displayMenu().menu();
    QMenu* curves = h.paleo->panel()->stripChoice()->menu();
    for (const Item& item :
         {Item{display, QStringLiteral("Contraste renforcé")},
          Item{display, QStringLiteral("Ajuster à la fenêtre")}, Item{curves, QStringLiteral("CO₂")},
          Item{curves, QStringLiteral("Excentricité")}}) {
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(item.menu);
        QAccessibleInterface* found = nullptr;
        for (int i = 0; i < menu->childCount(); ++i) {
            // The ampersand that marks a shortcut letter is part of the text and would break the
            // comparison. Only the start is compared, so a longer entry still matches.
            if (menu->child(i)->text(QAccessible::Name).remove(QLatin1Char('&')).startsWith(item.text)) {
                found = menu->child(i);
            }
        }
        QVERIFY2(found != nullptr, qPrintable(item.text));
        QAction* action = nullptr;
        // The same search among the actions, so that the state read can be held against the action
        // itself.
        for (QAction* a : item.menu->actions()) {
            if (a->text().remove(QLatin1Char('&')).startsWith(item.text)) {
                action = a;
            }
        }
        QVERIFY(action != nullptr && action->isCheckable());
        // Read as a check box: AT-SPI then says "non coché" too.
        QCOMPARE(found->role(), QAccessible::CheckBox);
        QVERIFY2(found->state().checkable, qPrintable(item.text));
        QCOMPARE(found->object(), action);
        QCOMPARE(found->parent(), menu);
        // The states are bit fields, which cannot be compared with a bool directly, hence the
        // cast.
        QCOMPARE(bool(found->state().checked), action->isChecked());
        // Asked again after the switch, on the same interface: the state has to be read live and
        // not kept from when the interface was made.
        action->toggle();
        QCOMPARE(bool(found->state().checked), action->isChecked());
        // Puts the setting back, so that the next item is tested in an unaltered window.
        action->toggle();
    }
    // The other items stay Qt's.
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(display);
    // Counts the items compared; with none, the loop would pass without having tested anything.
    int plain = 0;
    for (int i = 0; i < menu->childCount(); ++i) {
        // Child i and action i are taken as the same entry, which holds as long as separators
        // count as children too.
        const QAction* action = display->actions().at(i);
        if (!action->isCheckable() && !action->isSeparator()) {
            QCOMPARE(menu->child(i)->role(), QAccessible::MenuItem);
            ++plain;
        }
    }
    QVERIFY(plain > 0);
}

void AccessibilityTest::comparisonTableIsWalkedCellByCell() {
    Window h;
    h.click(QStringLiteral("ans"));
    paleo::PaleoPanel* panel = h.paleo->panel();
    paleo::PaleoChart* chart = panel->chart();
    // Both cursors have to be placed, as the table sets the values at A against those at B.
    chart->setCursorAge(115000);
    chart->setCursorBAge(20000);
    paleo::ComparisonTable* table = panel->comparison();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table);
    QCOMPARE(iface->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = iface->tableInterface();
    QVERIFY(cells != nullptr);
    QCOMPARE(cells->columnCount(), 4);
    QCOMPARE(cells->rowCount(), int(table->rows().size()));
    QVERIFY(cells->rowCount() >= 6);
    QCOMPARE(cells->columnDescription(1), QStringLiteral("A"));
    // No-break spaces and a true minus sign, not a hyphen; the text of the rows uses the same.
    QCOMPARE(cells->columnDescription(3), QStringLiteral("B\u00a0−\u00a0A"));
    // Each line of the table's text is one row of cells.
    const QStringList lines = table->text().split(QLatin1Char('\n'));
    for (int row = 0; row < cells->rowCount(); ++row) {
        QStringList read;
        for (int column = 0; column < 4; ++column) {
            QAccessibleInterface* cell = cells->cellAt(row, column);
            QVERIFY(cell != nullptr);
            QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
            // From the cell to its index and back must lead to the very same interface object, not
            // to an equal one made anew.
            QCOMPARE(iface->child(iface->indexOfChild(cell)), cell);
            read << cell->text(QAccessible::Name);
        }
        // Column 0 is the name of the quantity, 1 and 2 are the values at A and B, and 3 is the
        // difference.
        QCOMPARE(
            QStringLiteral("%1 : A %2 ; B %3 ; B\u00a0−\u00a0A %4").arg(read[0], read[1], read[2], read[3]),
            lines[row]);
        // The cell in the column of B must lead to the header "B" and, below, to the first cell of
        // its own row, which is what a reader says on entering a cell.
        QCOMPARE(
            cells->cellAt(row, 2)->tableCellInterface()->columnHeaderCells().front()->text(QAccessible::Name),
            QStringLiteral("B"));
        QCOMPARE(
            cells->cellAt(row, 2)->tableCellInterface()->rowHeaderCells().front()->text(QAccessible::Name),
            read[0]);
    }
    // The arrows walk the cells, and a screen reader is sent to each.
    QVERIFY(activate(h));
    table->setFocus();
    const Listening listening;
    // One step down and one to the right lead from the corner cell (0, 0) to (1, 1).
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Right);
    QCOMPARE(iface->focusChild(), cells->cellAt(1, 1));
    // Exactly one focus event for the cell arrived at; the cell passed on the way is told under
    // its own name.
    QCOMPARE(heardFrom(cells->cellAt(1, 1)->text(QAccessible::Name), QAccessible::Focus).size(), 1);
    QVERIFY(cells->cellAt(1, 1)->state().focused);
}

void AccessibilityTest::periodogramPeaksAreAList() {
    Window h;
    h.click(QStringLiteral("ans"));
    paleo::PaleoPanel* panel = h.paleo->panel();
    // Has to run first: the dialog and the peaks read below are its result.
    panel->analysePeriods();
    paleo::PeriodogramView* view = panel->periodogram()->view();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(list->role(), QAccessible::List);
    const QStringList labels = view->labels();
    QVERIFY(labels.size() >= 2);
    QCOMPARE(list->childCount(), labels.size());
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        QCOMPARE(item->role(), QAccessible::ListItem);
        // An item reads as the label drawn for the peak, then its height.
        QVERIFY2(item->text(QAccessible::Name).startsWith(labels[i] + QStringLiteral(", hauteur ")),
                 qPrintable(item->text(QAccessible::Name)));
        QCOMPARE(list->indexOfChild(item), i);
    }
    // Strongest first: the first is the highest.
    QCOMPARE(list->child(0)->text(QAccessible::Name),
             labels[0] + QStringLiteral(", hauteur 100") + QChar(0x202F) + "%");
    // The dialog is a window of its own, so activate(), which serves the main window, would not
    // give the view the keyboard.
    panel->periodogram()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(panel->periodogram()));
    view->setFocus();
    const Listening listening;
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(list->focusChild(), list->child(1));
    QCOMPARE(heardFrom(list->child(1)->text(QAccessible::Name), QAccessible::Focus).size(), 1);
    // The first press goes back from item 1 to item 0 and is told. The second finds no item above
    // and must stay silent, hence a single event for item 0.
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Up); // the first already
    QCOMPARE(heardFrom(list->child(0)->text(QAccessible::Name), QAccessible::Focus).size(), 1);
}

// Creates the application object that widgets need, then runs the slots. The include after it is
// required because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
