// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleo/paleochart.h"
#include "paleo/paleohost.h"
#include "paleo/paleopanel.h"
#include "support/windowharness.h"
#include "ui/accessibility.h"
#include "ui/scrollbar.h"

#include <QLabel>

#include <QAccessible>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace variorbe;
using variorbe::testing::WindowHarness;

namespace {

// What a screen reader finds at one place of the tree.
struct Node {
    QAccessible::Role role;
    QString name;
    QString value;
    QString description;
};

QString readable(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.trimmed();
}

// Walks the whole tree under the window, checking on the way that every child of a
// painted surface knows its parent and its place, as screen readers ask both ways.
void walk(QAccessibleInterface* iface, QList<Node>& out) {
    out.append({iface->role(), iface->text(QAccessible::Name), iface->text(QAccessible::Value),
                iface->text(QAccessible::Description)});
    const bool surface =
        iface->object() != nullptr && iface->object()->inherits("variorbe::ui::ContainerWidget");
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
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
    Window() { platform.pictureDir = QDir(QStringLiteral(VARIORBE_PICTURE_DIR)); }
};

QList<Node> tree(WindowHarness& h) {
    QList<Node> nodes;
    walk(QAccessible::queryAccessibleInterface(h.window.get()), nodes);
    return nodes;
}

// Every text a screen reader can reach: names and values.
QStringList texts(const QList<Node>& nodes) {
    QStringList all;
    for (const Node& n : nodes) {
        all << n.name << readable(n.value);
    }
    return all;
}

QAccessibleInterface* interfaceOf(WindowHarness& h, const QString& control) {
    return QAccessible::queryAccessibleInterface(h.widget(control));
}

} // namespace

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
    void yearsChartIsASliderThatSpeaksAtEachKey();
    void yearsChartValueIsCheckedLikeAKey_data();
    void yearsChartValueIsCheckedLikeAKey();
};

void AccessibilityTest::shownPanelIsReadHiddenOneIsNot_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<QStringList>("notRead");

    const QString aboutTitle = QStringLiteral(
        "Recherche des facteurs à l'origine des changements climatiques des 700 000 dernières années.");
    const QString energyTitle =
        QStringLiteral("Modèle de l'énergie reçue en fonction de la distance au soleil");
    const QString polarCircle =
        QStringLiteral("Cercle Polaire : Au delà de sa latitude l'ensoleillement est égal à 0 "
                       "lors du solstice d'hiver de l'hémisphère nord.");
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
    QTest::newRow("about box closed")
        << QStringList{"Command1"} << 0 << QStringList{"Mémo"} << QStringList{aboutTitle, "Ver 2.0", "Ok"};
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
    QTest::newRow("distance plot") << QStringList{"influence", "distance"} << 0
                                   << QStringList{"Influence de la distance au soleil", energyTitle,
                                                  "Distance au soleil (unité arbitraire)"}
                                   << QStringList{polarCircle, "Calculs"};
    // The speed frame and the Earth stay hidden until a case is chosen and the first tick.
    QTest::newRow("eccentricity, no case yet")
        << QStringList{"ex"} << 0
        << QStringList{"Périodicité du changement", "100 000 et 400 000 ans", "Pause"}
        << QStringList{"Vitesse de l'animation", "La Terre et son axe de rotation", polarCircle};
    QTest::newRow("eccentricity running")
        << QStringList{"ex", "max"} << 3000
        << QStringList{"Vitesse de l'animation", "La Terre et son axe de rotation"}
        << QStringList{"Solstices   HN : hiver, HS : été"}; // commentary hidden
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
    h.clock->advance(elapsed);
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
    const auto at = [&nodes](QAccessible::Role role, const QString& name) {
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            if (nodes[i].role == role && nodes[i].name == name) {
                return i;
            }
        }
        return qsizetype(-1);
    };
    QVERIFY(at(QAccessible::Grouping, "Influence de l'angle de l'axe") >= 0);
    QVERIFY(at(QAccessible::Grouping, "Calculs") >= 0);
    QVERIFY(at(QAccessible::StaticText, "Rayonnement solaire") >= 0);
    // Frames drawn without a caption are named after what they hold.
    QVERIFY(at(QAccessible::Grouping, "A propos de Variorbe") >= 0);
    // A field is read after the label beside it, and carries its text.
    const qsizetype label = at(QAccessible::StaticText, "Durée de l'ensoleillement");
    const qsizetype field = at(QAccessible::EditableText, "Durée de l'ensoleillement");
    QVERIFY(label >= 0 && field > label);
    QCOMPARE(nodes[field].value, QStringLiteral("8h 39 mn"));
    QVERIFY(at(QAccessible::ScrollBar, "Sélection de la latitude") >
            at(QAccessible::StaticText, "Sélection de la latitude"));

    // A picture's own description is read with it.
    h.click("ob");
    h.click("obmin");
    QImage described = h["Image2"].picture();
    described.setText(QStringLiteral("Description"), QStringLiteral("Solstice de juin, axe incliné de 20°"));
    h["Image2"].setPicture(described);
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
    h.platform.answers.push_back(QStringLiteral("TOLV"));
    h.click("effet");
    QVERIFY(h["Frame5"].visible());
    h.click("ex");
    h.click("max");
    h.clock->advance(3000);
    const QString first = h["Label1"].caption();
    QStringList found = texts(tree(h));
    QVERIFY2(found.contains(first), qPrintable(first));
    QVERIFY(found.contains(readable(h["Label2"].caption())));
    QVERIFY(found.contains(QStringLiteral("Effet des variations d'excentricité")));

    h.clock->advance(5000 - h["HScroll1"].value());
    const QString second = h["Label1"].caption();
    QVERIFY(second != first);
    found = texts(tree(h));
    QVERIFY2(found.contains(second), qPrintable(second));
    QVERIFY(!found.contains(first));
    QVERIFY(found.contains(QStringLiteral("La Terre et son axe de rotation")));
}

void AccessibilityTest::windowedControlsAreNamedByTheirLabel_data() {
    QTest::addColumn<QStringList>("clicks"); // what shows the control's panel
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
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
    for (const auto& c : h.app->form().controls()) {
        if (!isWindowed(c->kind()) || c->kind() == Kind::Frame ||
            (c->labelledBy().isEmpty() && c->accessibleName().isEmpty())) {
            continue;
        }
        const QString control = c->name();
        QVERIFY2(h.widget(control) != nullptr, qPrintable(control));
        if (!c->labelledBy().isEmpty()) {
            const Control* label = h.app->form().find(c->labelledBy());
            QVERIFY2(label != nullptr && !label->caption().isEmpty(), qPrintable(c->labelledBy()));
        }
        QVERIFY2(!interfaceOf(h, control)->text(QAccessible::Name).isEmpty(), qPrintable(control));
    }
}

void AccessibilityTest::scrollBarReadsTheModelValue() {
    Window h;
    h.click("influence");
    h.click("equinoxe");
    // HScroll4 runs from 250 at its left end down to 200; Qt holds the distance from 250.
    QAccessibleInterface* bar = interfaceOf(h, "HScroll4");
    QCOMPARE(bar->role(), QAccessible::ScrollBar);
    QAccessibleValueInterface* value = bar->valueInterface();
    QVERIFY(value != nullptr);
    QCOMPARE(value->currentValue().toInt(), 234);
    // Read as the angle it stands for, not as Qt's number.
    QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("23,4°"));
    QCOMPARE(value->minimumValue().toInt(), 200);
    QCOMPARE(value->maximumValue().toInt(), 250);

    const QString before = h["Text1"].text();
    value->setCurrentValue(240); // as the user would: the bar's Change runs
    QCOMPARE(h["HScroll4"].value(), 240);
    QVERIFY(h["Text1"].text() != before);
    // The bar, which has the focus, carries the four results the fields show.
    QCOMPARE(bar->text(QAccessible::Value), h["Text1"].text());
    const QString results = bar->text(QAccessible::Description);
    for (const char* field : {"Text1", "Text2", "Text3", "Text4"}) {
        QVERIFY2(results.contains(h[field].text()), qPrintable(results));
    }

    // The distance bar reads the energy of the point it plots: a quarter at distance 2.
    h.click("distance");
    QAccessibleInterface* distance = interfaceOf(h, "HScroll3");
    QCOMPARE(distance->text(QAccessible::Value), QStringLiteral("distance 1, énergie reçue 1"));
    distance->valueInterface()->setCurrentValue(2);
    // In the user's number format, as the calculator's fields.
    QCOMPARE(distance->text(QAccessible::Value),
             QStringLiteral("distance 2, énergie reçue 0") + QLocale().decimalPoint() + QStringLiteral("25"));
    value->setCurrentValue(400);
    QCOMPARE(h["HScroll4"].value(), 250);
    QCOMPARE(value->currentValue().toInt(), 250);
}

void AccessibilityTest::memoDefinitionIsRead() {
    Window h;
    h.choose("Combo1", QStringLiteral("Orbite"));
    const QString definition = readable(h["Text5"].text());
    QVERIFY(definition.startsWith(QStringLiteral("Orbite"), Qt::CaseInsensitive) || definition.size() > 20);
    bool found = false;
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
    QTest::keyClick(chart, Qt::Key_PageUp, Qt::NoModifier);
    const QString nnbsp(QChar(0x202F));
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
    QVERIFY(std::any_of(found.begin(), found.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("Sources des données : "));
    }));
    const QString before = readout();
    QVERIFY2(before.contains(QStringLiteral("Insolation : ")), qPrintable(before));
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

// The events assistive technologies would receive, as the platform bridge would get them.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    QVariant value;
};
QList<Heard> heard;

void listen(QAccessibleEvent& event) {
    const QVariant value = event.type() == QAccessible::ValueChanged
                               ? static_cast<QAccessibleValueChangeEvent&>(event).value()
                               : QVariant();
    heard.append({event.type(), event.object(), value});
}

} // namespace

void AccessibilityTest::yearsChartIsASliderThatSpeaksAtEachKey() {
    Window h;
    // Offscreen, Qt sends no event to a screen reader: heard as the program raises them.
    ui::setAnnouncementListener(listen);
    h.click(QStringLiteral("ans"));
    paleo::PaleoPanel* panel = h.paleo->panel();
    paleo::PaleoChart* chart = panel->chart();
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(chart);
    QCOMPARE(slider->role(), QAccessible::Slider);
    QVERIFY(slider->valueInterface() != nullptr);
    const QString nnbsp(QChar(0x202F));
    // The strips are read as text: title, then the range of the scale.
    // The five curves of the orbit, insolation and temperature, and the CO₂.
    QCOMPARE(slider->childCount(), 6);
    QCOMPARE(slider->child(5)->text(QAccessible::Name), QStringLiteral("CO₂ (ppmv), échelle de 160 à 310"));
    QCOMPARE(slider->child(0)->text(QAccessible::Name),
             QStringLiteral("Excentricité, échelle de 0,00 à 0,06"));
    QCOMPARE(slider->child(1)->role(), QAccessible::StaticText);
    QCOMPARE(slider->indexOfChild(slider->child(4)), 4);
    QVERIFY(
        slider->child(3)->text(QAccessible::Name).startsWith(QStringLiteral("Insolation moyenne du jour")));

    chart->setFocus();
    struct Step {
        Qt::Key key;
        QString value;
    };
    for (const Step& step : {Step{Qt::Key_Left, "il y a 1" + nnbsp + "000 ans"},
                             Step{Qt::Key_PageUp, "il y a 11" + nnbsp + "000 ans"},
                             Step{Qt::Key_Right, "il y a 10" + nnbsp + "000 ans"}}) {
        heard.clear();
        QTest::keyClick(chart, step.key);
        QCOMPARE(slider->text(QAccessible::Value), step.value);
        const auto change = std::find_if(heard.begin(), heard.end(), [chart](const Heard& e) {
            return e.type == QAccessible::ValueChanged && e.object == chart;
        });
        QVERIFY2(change != heard.end(), qPrintable(step.value));
        // The date first, then what the read-out shows, in the same French numbers.
        const QString said = change->value.toString();
        QVERIFY2(said.startsWith(step.value + QStringLiteral(" : excentricité ")), qPrintable(said));
        const QString insolation = panel->readout()
                                       ->text()
                                       .section(QStringLiteral("Insolation : "), 1)
                                       .section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(!insolation.isEmpty() &&
                     said.contains(QStringLiteral("insolation ") + insolation + QStringLiteral(" à 65° N")),
                 qPrintable(said));
        QCOMPARE(slider->text(QAccessible::Description), said);
        QVERIFY(std::any_of(heard.begin(), heard.end(), [chart](const Heard& e) {
            return e.type == QAccessible::DescriptionChanged && e.object == chart;
        }));
    }
    // An end of the axis: no move, nothing said.
    QTest::keyClick(chart, Qt::Key_End);
    heard.clear();
    QTest::keyClick(chart, Qt::Key_Right);
    QVERIFY(heard.isEmpty());

    // The latitude bar reads the latitude and the insolation it gives.
    QAccessibleInterface* latitude = QAccessible::queryAccessibleInterface(panel->latitudeBar());
    panel->latitudeBar()->setFocus();
    QTest::keyClick(panel->latitudeBar(), Qt::Key_Right);
    const QString read = latitude->text(QAccessible::Value);
    QVERIFY2(read.startsWith(QStringLiteral("66° N, insolation ")) && read.endsWith(QStringLiteral(" W/m²")),
             qPrintable(read));
    // Also as its description, for screen readers that read a scroll bar's value as a number.
    QCOMPARE(latitude->text(QAccessible::Description), read);
    ui::setAnnouncementListener(nullptr);
}

// A screen reader may set the slider's value to anything: it lands on the axis and its grid, as a key
// would take it, and what is not a number is ignored.
void AccessibilityTest::yearsChartValueIsCheckedLikeAKey_data() {
    QTest::addColumn<QVariant>("asked");
    QTest::addColumn<int>("age");
    QTest::newRow("on the grid") << QVariant(115000) << 115000;
    QTest::newRow("a fraction, to the nearest thousand") << QVariant(12345.6) << 12000;
    QTest::newRow("past the oldest end") << QVariant(qint64(1) << 31) << 700000;
    QTest::newRow("past the future end") << QVariant(-2e9) << -100000;
    QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 40000;
    QTest::newRow("infinite") << QVariant(std::numeric_limits<double>::infinity()) << 40000;
    QTest::newRow("text") << QVariant(QStringLiteral("beaucoup")) << 40000;
}

void AccessibilityTest::yearsChartValueIsCheckedLikeAKey() {
    QFETCH(QVariant, asked);
    QFETCH(int, age);
    Window h;
    h.click(QStringLiteral("ans"));
    paleo::PaleoChart* chart = h.paleo->panel()->chart();
    chart->setCursorAge(40000);
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(chart);
    slider->valueInterface()->setCurrentValue(asked);
    QCOMPARE(chart->cursorAge(), age);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
