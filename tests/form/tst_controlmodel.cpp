// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/form.h"
#include "form/layout.h"

#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace variorbe;

// Exercises the control model without a window: the test functions build a fresh Form from
// layout::all(), so a change made in one test or data row does not reach the next. Some tests
// compare loaded controls with values written out here, which makes them a second record of the
// layout to be changed along with it. Others write to a control and then read back the effect on
// the control, its children or the form's list of changes. Two of the states read, the changes and
// the timer restart, are cleared by reading them, so the order of calls in those tests matters.
class ControlModelTest : public QObject {
    Q_OBJECT

  private slots:
    void defaultsWhereTheLayoutIsSilent_data();
    void defaultsWhereTheLayoutIsSilent();
    void everyTableIsConsistent();
    void topLevelFramesInFrontToBackOrder();
    void documentedPlaces_data();
    void documentedPlaces();
    void obliquityBarTitleMeasuresFromThePerpendicular();
    void ownVisibleVersusShown();
    void hidingAFrameKeepsChildFlags();
    void arrayElementsLoadHiddenWithTemplateProperties();
    void loadingAnIndexTwiceIsRefused();
    void sortedListIgnoresCase();
    void scrollValueStaysBetweenEnds_data();
    void scrollValueStaysBetweenEnds();
    void changesAreReportedOnceEach();
    void timerRestartsOnEnableAndIntervalWrite();
    void menusFormTheBar();
    void pictureTextBeforeAndAfterDecoding_data();
    void pictureTextBeforeAndAfterDecoding();
};

// Colours hold blue in the high byte and red in the low one: 0x00FF0000 is the blue text and
// 0x000000FF the red line. System colours pass through the same uint column, so they are cast here
// and turned back into Color in the test.
void ControlModelTest::defaultsWhereTheLayoutIsSilent_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("backColor");
    QTest::addColumn<uint>("foreColor");
    QTest::addColumn<uint>("borderColor");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<double>("fontSize");

    QTest::newRow("memo frame: button face") << "Frame13" << uint(sys::ButtonFace) << uint(sys::ButtonText)
                                             << uint(sys::WindowText) << 1 << true << 8.25;
    QTest::newRow("about label: button face behind blue text")
        << "Label26" << uint(sys::ButtonFace) << 0x00FF0000u << uint(sys::WindowText) << 1 << true << 8.25;
    QTest::newRow("transparent orbit circle: window background")
        << "Shape19" << uint(sys::Window) << uint(sys::ButtonText) << uint(sys::WindowText) << 1 << false
        << 8.25;
    QTest::newRow("plain line: width 1") << "Line5" << uint(sys::ButtonFace) << uint(sys::ButtonText)
                                         << uint(sys::WindowText) << 1 << true << 8.25;
    QTest::newRow("polar-circle line: red, width 2")
        << "Line12" << uint(sys::ButtonFace) << uint(sys::ButtonText) << 0x000000FFu << 2 << false << 8.25;
    QTest::newRow("commentary line: white, 9.75 pt")
        << "Label1" << 0x00FFFFFFu << uint(sys::ButtonText) << uint(sys::WindowText) << 1 << true << 9.75;
    QTest::newRow("text field: window colours") << "Text5" << uint(sys::Window) << uint(sys::WindowText)
                                                << uint(sys::WindowText) << 1 << true << 8.25;
}

void ControlModelTest::defaultsWhereTheLayoutIsSilent() {
    QFETCH(QString, name);
    QFETCH(uint, backColor);
    QFETCH(uint, foreColor);
    QFETCH(uint, borderColor);
    QFETCH(int, borderWidth);
    QFETCH(bool, visible);
    QFETCH(double, fontSize);
    // A control with no value of its own in the layout still has to answer with a usable one.
    // Text5 and Frame13 show that the default depends on the kind: window colours for the field,
    // button colours for the frame.
    Form form(layout::all());
    const Control& c = form[name];
    QCOMPARE(c.backColor(), Color(backColor));
    QCOMPARE(c.foreColor(), Color(foreColor));
    QCOMPARE(c.borderColor(), Color(borderColor));
    QCOMPARE(c.borderWidth(), borderWidth);
    QCOMPARE(c.visible(), visible);
    QCOMPARE(c.font().size, fontSize);
}

void ControlModelTest::everyTableIsConsistent() {
    // Both sets live outside the loop over the tables, so a name and index used in two different
    // tables fails too, and a container may stand in an earlier table than its child.
    QSet<QString> seen;
    // The empty name is present from the start, so a row whose container is given as an empty
    // string passes just as one with a null container does.
    QSet<QString> containers = {QString()};
    for (const auto& table : layout::all()) {
        QVERIFY(!table.empty());
        for (const Row& r : table) {
            const QString key = QString::fromUtf8(r.name) + QString::number(r.index);
            QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("name twice: ") + key));
            seen.insert(key);
            // Rows have to be in an order where the container comes first: Label1 may follow
            // Frame5 but not precede it.
            if (r.in != nullptr) {
                QVERIFY2(containers.contains(QString::fromUtf8(r.in)),
                         qPrintable(QStringLiteral("container listed after its child: ") +
                                    QString::fromUtf8(r.in)));
            }
            // Names of other kinds are not entered, so a row placed inside a label, for example,
            // fails the check above even if that label was listed before.
            if (r.kind == Kind::Frame || r.kind == Kind::Menu) {
                containers.insert(QString::fromUtf8(r.name));
            }
        }
    }
    // The rows are sound by now; this part checks the links that Form made from them. The null
    // check must stay first, since QVERIFY2 leaves the function on failure and the next line
    // dereferences the container.
    Form form(layout::all());
    for (const auto& c : form.controls()) {
        if (c->kind() != Kind::Form && c->kind() != Kind::Menu) {
            QVERIFY2(c->container() != nullptr, qPrintable(c->name()));
            QVERIFY(c->container()->kind() == Kind::Frame || c->container()->kind() == Kind::Form);
        }
    }
}

void ControlModelTest::topLevelFramesInFrontToBackOrder() {
    Form form(layout::all());
    QStringList names;
    for (const Control* c : form.window().children()) {
        names << c->name();
    }
    // The front control comes first. The whole list is compared, so a new top-level control must
    // be entered here at its depth, not just added to the layout.
    QCOMPARE(names, QStringList({"Frame21", "Frame19", "Frame13", "Frame5", "Frame14", "Frame4", "Frame7",
                                 "Frame8", "Frame3", "Frame9", "Frame11", "Frame1"}));
    // The about box lies wholly inside the glacial-period panel.
    const Control& about = form["Frame14"];
    // In numbers: 1440 >= 1200 and 2400 >= 600 for the corner, then 1440 + 8415 = 9855 <= 10695
    // and 2400 + 3135 = 5535 <= 5775 for the far edges. Frame19 stands before Frame14 in the list
    // above, so the panel covers the box when both are shown.
    const Control& glacial = form["Frame19"];
    QVERIFY(about.left() >= glacial.left() && about.top() >= glacial.top());
    QVERIFY(about.left() + about.width() <= glacial.left() + glacial.width());
    QVERIFY(about.top() + about.height() <= glacial.top() + glacial.height());
}

// Boxes are left, top, width and height in layout units, measured from the container's corner:
// Label1 has top 240 although its Frame5 starts at 8280. The visible column is the control's own
// flag, hence true for Label1 inside the hidden Frame5.
void ControlModelTest::documentedPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<bool>("visible");

    QTest::newRow("memo panel") << "Frame13"
                                << "Form1" << QRectF(12000, 120, 3015, 7935) << true;
    QTest::newRow("commentary panel") << "Frame5"
                                      << "Form1" << QRectF(120, 8280, 15015, 1935) << false;
    QTest::newRow("about box") << "Frame14"
                               << "Form1" << QRectF(1440, 2400, 8415, 3135) << false;
    QTest::newRow("glacial panel") << "Frame19"
                                   << "Form1" << QRectF(1200, 600, 9495, 5175) << false;
    QTest::newRow("calculator panel") << "Frame9"
                                      << "Form1" << QRectF(240, 240, 10215, 7935) << false;
    QTest::newRow("first commentary line") << "Label1"
                                           << "Frame5" << QRectF(120, 240, 14415, 735) << true;
    QTest::newRow("about dot") << "Shape20"
                               << "Frame14" << QRectF(480, 1200, 135, 135) << true;
    QTest::newRow("period label in its box") << "Label28"
                                             << "Frame16" << QRectF(120, 360, 1935, 255) << true;
    QTest::newRow("results box in calculator") << "Frame10"
                                               << "Frame9" << QRectF(5040, 4560, 4815, 2655) << true;
    QTest::newRow("glossary list") << "Combo1"
                                   << "Frame13" << QRectF(120, 720, 2775, 315) << true;
}

void ControlModelTest::documentedPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRectF, box);
    QFETCH(bool, visible);
    Form form(layout::all());
    const Control& c = form[name];
    // Top-level frames have the window itself, Form1, as container, so the pointer can be followed
    // for these rows. A row for the window would need a check first.
    QCOMPARE(c.container()->name(), container);
    QCOMPARE(QRectF(c.left(), c.top(), c.width(), c.height()), box);
    QCOMPARE(c.visible(), visible);
}

void ControlModelTest::obliquityBarTitleMeasuresFromThePerpendicular() {
    // Obliquity is the angle with the perpendicular to the orbit plane (20° to 25°
    // on the bar), not with the plane itself (about 66°).
    Form form(layout::all());
    const Control& title = form["Label11"];
    QCOMPARE(title.caption(),
             QStringLiteral("Angle de l'axe de rotation de la terre avec la perpendiculaire au "
                            "plan de l'orbite terrestre"));
    QCOMPARE(title.container()->name(), QStringLiteral("Frame9"));
    // Its three lines need more height: the box grows upwards into the free space
    // under the drawing, its foot still just above the bar.
    QCOMPARE(QRectF(title.left(), title.top(), title.width(), title.height()), QRectF(2160, 3375, 2655, 600));
    QCOMPARE(title.foreColor(), Color(0x0000FF00));
    QCOMPARE(title.alignment(), Alignment::Center);
}

void ControlModelTest::ownVisibleVersusShown() {
    Form form(layout::all());
    Control& panel = form["Frame1"];
    Control& sun = form["Shape2"];
    Control& button = form["Command3"];
    QVERIFY(!panel.visible());
    QVERIFY(button.visible());
    // visible() reads the control's own flag, while isShown() also takes the containers into
    // account. Code that asks whether something can be seen on screen needs the second.
    QVERIFY(!button.isShown()); // inside a hidden frame
    // Only the frame is written to; the button must become shown through it, with no write of its
    // own.
    panel.setVisible(true);
    QVERIFY(button.isShown());
    QVERIFY(!sun.visible());
    QVERIFY(!sun.isShown()); // own flag False inside a shown frame
}

// Shape10 and Shape11 differ in their own flags, true and false. Hiding and showing the frame must
// bring back exactly that difference. If setVisible() wrote to the children instead, hiding would
// clear Shape10's flag or showing would set Shape11's, and one of the checks below would fail.
void ControlModelTest::hidingAFrameKeepsChildFlags() {
    Form form(layout::all());
    Control& frame = form["Frame11"];
    frame.setVisible(true);
    QVERIFY(form["Shape10"].isShown());
    QVERIFY(!form["Shape11"].isShown());
    frame.setVisible(false);
    QVERIFY(form["Shape10"].visible());
    QVERIFY(!form["Shape10"].isShown());
    frame.setVisible(true);
    QVERIFY(form["Shape10"].isShown());
    QVERIFY(!form["Shape11"].visible());
}

void ControlModelTest::arrayElementsLoadHiddenWithTemplateProperties() {
    Form form(layout::all());
    // This reference is used again after two elements have been loaded, so loading must not move
    // existing controls in memory.
    Control& first = form.at("Shape5", 0);
    Control* added = form.loadElement("Shape5", 1);
    QVERIFY(added != nullptr);
    QCOMPARE(added->kind(), Kind::Shape);
    QCOMPARE(added->container(), first.container());
    QCOMPARE(added->index(), 1);
    // The caller has to show a new element itself. Until it is moved it sits at the template's
    // place, 960 by 600, on top of element 0.
    QVERIFY(!added->visible());
    QCOMPARE(added->left(), 960.0);
    QCOMPARE(added->top(), 600.0);
    QCOMPARE(added->width(), 135.0);
    QCOMPARE(added->shape(), Shape::Square);
    QCOMPARE(added->backStyle(), BackStyle::Opaque);
    QCOMPARE(added->backColor(), Color(0x000000FF));
    QCOMPARE(&form.at("Shape5", 1), added);
    // A new element lies in front of element 0 and of those loaded before it.
    Control* second = form.loadElement("Shape5", 2);
    const auto& siblings = first.container()->children();
    // A control missing from the list gets the list's length as its position, so a missing
    // left-hand control makes the comparisons below fail rather than pass by chance.
    const auto pos = [&](const Control* c) {
        return std::find(siblings.begin(), siblings.end(), c) - siblings.begin();
    };
    QVERIFY(pos(second) < pos(added));
    QVERIFY(pos(added) < pos(&first));
}

void ControlModelTest::loadingAnIndexTwiceIsRefused() {
    Form form(layout::all());
    // Element 0 comes from the layout and so counts as loaded. Index 7 is accepted although 1 to 6
    // do not exist: indices need not be contiguous. Refusal is reported as a null pointer, which
    // callers must check.
    QVERIFY(form.loadElement("Shape5", 0) == nullptr);
    QVERIFY(form.loadElement("Shape5", 7) != nullptr);
    QVERIFY(form.loadElement("Shape5", 7) == nullptr);
    QVERIFY(form.loadElement("Label1", 1) == nullptr); // not an array
}

void ControlModelTest::sortedListIgnoresCase() {
    Form form(layout::all());
    Control& list = form["Combo1"];
    // The typed text is separate from the items: adding words must neither replace nor select over
    // it, as the check after the first batch shows.
    list.setText(QStringLiteral("typed"));
    for (const char* w : {"Orbite", "obliquité", "Axe de rotation"}) {
        list.addItem(QString::fromUtf8(w));
    }
    // Plain character codes would put "Orbite" before "obliquité", because capitals precede small
    // letters. With case ignored, b against r decides.
    QCOMPARE(list.items(), QStringList({"Axe de rotation", "obliquité", "Orbite"}));
    QCOMPARE(list.text(), QStringLiteral("typed"));
    // This batch goes into a list that already holds items, so the words have to land between
    // them: "Cercle polaire" goes second, while "Plan de l'écliptique" goes last.
    for (const char* w : {"Plan de l'écliptique", "Excentricité", "Foyer de l'orbite",
                          "Durée d'ensoleillement", "Cercle polaire"}) {
        list.addItem(QString::fromUtf8(w));
    }
    QCOMPARE(list.items(),
             QStringList({"Axe de rotation", "Cercle polaire", "Durée d'ensoleillement", "Excentricité",
                          "Foyer de l'orbite", "obliquité", "Orbite", "Plan de l'écliptique"}));
}

void ControlModelTest::scrollValueStaysBetweenEnds_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("kept");
    QTest::newRow("latitude: Min 90 > Max 0, inside") << "VScroll1" << 44 << 44;
    QTest::newRow("latitude: past 0") << "VScroll1" << -1 << 0;
    QTest::newRow("latitude: past 90") << "VScroll1" << 91 << 90;
    QTest::newRow("obliquity: Min 250 > Max 200, past 200") << "HScroll4" << 199 << 200;
    QTest::newRow("obliquity: past 250") << "HScroll4" << 251 << 250;
    QTest::newRow("distance: Min 1 < Max 40") << "HScroll3" << 41 << 40;
}

// A bar's Min may be its larger end, as with latitude from 90 to 0, so the ends must be put in
// order before limiting. Asking for -1 there gives 0 and asking for 91 gives 90. A value outside
// is moved to the nearest end, not refused.
void ControlModelTest::scrollValueStaysBetweenEnds() {
    QFETCH(QString, bar);
    QFETCH(int, asked);
    QFETCH(int, kept);
    Form form(layout::all());
    form[bar].setValue(asked);
    QCOMPARE(form[bar].value(), kept);
}

void ControlModelTest::changesAreReportedOnceEach() {
    Form form(layout::all());
    // Building the form from the layout must not count as a change, or the size checked below
    // would be wrong.
    QVERIFY(form.takeChanges().empty());
    // Two different writes to one control still make one entry, since the list names controls and
    // not single writes.
    form["Label1"].setCaption(QStringLiteral("a"));
    form["Label1"].setCaption(QStringLiteral("b"));
    form["Shape20"].setLeft(10);
    form["Shape20"].setLeft(10);
    form["Label2"].setCaption(QString()); // same as before: no change
    const auto changes = form.takeChanges();
    // This check guards the indexing below, as a failed QCOMPARE returns at once. Controls come in
    // the order of their first change, and taking the list empties it.
    QCOMPARE(changes.size(), size_t(2));
    QCOMPARE(changes[0]->name(), QStringLiteral("Label1"));
    QCOMPARE(changes[1]->name(), QStringLiteral("Shape20"));
    QVERIFY(form.takeChanges().empty());
}

void ControlModelTest::timerRestartsOnEnableAndIntervalWrite() {
    Form form(layout::all());
    Control& t = form["Timer1"];
    // Drops any restart request left from building the form, so the reads below answer for this
    // test's writes alone. Reading clears the request, which is why it is taken after each step.
    t.takeTimerRestart();
    t.setEnabled(false);
    QVERIFY(!t.takeTimerRestart());
    t.setEnabled(true);
    QVERIFY(t.takeTimerRestart());
    t.setEnabled(true); // already running: its countdown goes on
    QVERIFY(!t.takeTimerRestart());
    // Enabling restarts the countdown only when the timer was off, but an interval write does so
    // even with an unchanged value. A shortcut that skips equal values in setInterval() would
    // break this.
    t.setInterval(t.interval()); // the same value still restarts
    QVERIFY(t.takeTimerRestart());
}

void ControlModelTest::menusFormTheBar() {
    Form form(layout::all());
    QStringList titles;
    for (const Control* m : form.menuBar()) {
        titles << m->caption();
    }
    // Order and spelling both count, including the ampersand that marks the access key, so
    // "Or&ientation" answers to I.
    QCOMPARE(titles, QStringList({"&Excentricité", "&Obliquité", "Or&ientation de l'axe de rotation",
                                  "Modification du plan de l'orbite", "&Influence des paramètres orbitaux",
                                  "&700 000 ans", "Solutions", "&logiciel"}));
    // A menu entry has its parent menu as container, through the same link that frames use for
    // their children.
    QCOMPARE(form["ex2"].container()->name(), QStringLiteral("rela"));
    QCOMPARE(form["fin"].shortcut(), QStringLiteral("F8"));
    QVERIFY(form["foyer"].children().empty());
}

// The two formats store text in different ways, so both are tried. JPEG loses picture detail, but
// only the size and the text are compared.
void ControlModelTest::pictureTextBeforeAndAfterDecoding_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("PNG") << QStringLiteral("png");
    QTest::newRow("JPEG") << QStringLiteral("jpg");
}

// A picture's description is read from its file while the picture waits to be decoded, and is
// the same text once it is.
void ControlModelTest::pictureTextBeforeAndAfterDecoding() {
    QFETCH(QString, format);
    QTemporaryDir dir;
    QImage drawn(40, 30, QImage::Format_RGB32);
    drawn.fill(Qt::yellow);
    // The degree sign lies outside ASCII, so a wrong text encoding on writing or reading shows up
    // as a difference.
    const QString said = QStringLiteral("Soleil et orbite, 23,4°");
    drawn.setText(QStringLiteral("Description"), said);
    const QString path = dir.filePath(QStringLiteral("image.") + format);
    QVERIFY(drawn.save(path));

    Form form(layout::all());
    Control& image = form["Image1"];
    image.setPictureFile(path);
    // This must come before picture(), which forces the decoding; asked afterwards, the text would
    // no longer show what is read from a file still waiting.
    QCOMPARE(image.pictureText(QStringLiteral("Description")), said);
    QCOMPARE(image.picture().size(), QSize(40, 30));
    QCOMPARE(image.pictureText(QStringLiteral("Description")), said);
    // A file that does not exist gives an empty text, and the previous picture's description must
    // not linger.
    image.setPictureFile(dir.filePath(QStringLiteral("absente.png")));
    QCOMPARE(image.pictureText(QStringLiteral("Description")), QString());
}

// Runs with a QCoreApplication, so no display is needed. Tests added here must keep away from
// widgets and anything else that needs a GUI application.
QTEST_GUILESS_MAIN(ControlModelTest)
#include "tst_controlmodel.moc"
