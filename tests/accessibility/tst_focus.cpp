// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windowharness.h"
#include "ui/focusring.h"
#include "ui/panelfocus.h"
#include "ui/panelimage.h"
#include "ui/panelreader.h"
#include "ui/stacking.h"
#include "ui/viewscrolling.h"
#include "ui/zoomer.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

using namespace variorbe;
using variorbe::testing::WindowHarness;

namespace {

// The whole program on a screen's worth of window, shown and active, its pictures in the folder
// the build draws them into.
struct Window : WindowHarness {
    Window() {
        platform.pictureDir = QDir(QStringLiteral(VARIORBE_PICTURE_DIR));
        window->resize(1920, 1080);
        window->showStarted();
    }
    QWidget* client() const { return window->zoomer().area()->widget(); }

    // What the user does with the mouse or the keys: each title of the path opens its menu (its
    // Click runs then); the last entry is chosen, or its menu closes when it is a title. Qt
    // closes the menus before an item's action runs. The offscreen platform leaves no window
    // active after a menu: the window is active again, as on a desktop.
    void choose(const QStringList& path) {
        chooseOnly(path);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The focus moves once the menus are closed, when the event loop comes back.
        QCoreApplication::processEvents();
    }
    void chooseOnly(const QStringList& path) {
        QList<QMenu*> open;
        for (const QString& name : path) {
            if (auto* menu = window->menuBar()->findChild<QMenu*>(name)) {
                menu->popup(QPoint(0, 0));
                open << menu;
                continue;
            }
            QAction* item = window->findChild<QAction*>(name);
            QVERIFY2(item != nullptr, qPrintable(name));
            while (!open.isEmpty()) {
                open.takeLast()->hide();
            }
            item->trigger();
        }
        while (!open.isEmpty()) {
            open.takeLast()->hide();
        }
    }
    void closeAboutBox() {
        click(QStringLiteral("Command1"));
        QVERIFY(!(*this)[QStringLiteral("Frame14")].visible());
    }
    QRect aboutBox() { return widget(QStringLiteral("Frame14"))->geometry(); }
};

QString focusedName() {
    QWidget* w = QApplication::focusWidget();
    return w == nullptr ? QStringLiteral("(none)") : w->objectName();
}

// The focus ring's pixels on the window's surface.
QRegion ringDrawn(ui::FocusRing& ring) {
    if (!ring.isVisible()) {
        return {};
    }
    const QRegion own = ring.mask().isEmpty() ? QRegion(ring.rect()) : ring.mask();
    return own.translated(ring.pos());
}

} // namespace

class FocusTest : public QObject {
    Q_OBJECT

  private slots:
    void choosingAPanelFocusesItsFirstControl_data();
    void choosingAPanelFocusesItsFirstControl();
    void aPanelsReaderDrawsNothing();
    void aboutBoxKeepsTheFocus();
    void panelInFrontOfTheAboutBoxKeepsItsButtonOutOfReach();
    void focusedControlStaysInSight_data();
    void focusedControlStaysInSight();
    void ctrlArrowsScrollTheView();
};

void FocusTest::choosingAPanelFocusesItsFirstControl_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("reads"); // how a line of the reader starts, for a panel without controls

    QTest::newRow("Excentricité") << QStringList{"ex"} << "Command3" << QString();
    QTest::newRow("Excentricité > Maximale: the speed bar comes first")
        << QStringList{"ex", "max"} << "HScroll1" << QString();
    QTest::newRow("Obliquité") << QStringList{"ob"} << "Frame3Texte"
                               << "41 000 ans";
    QTest::newRow("Obliquité > minimale: the picture's description")
        << QStringList{"ob", "obmin"} << "Frame3Texte"
        << "Image : La Terre vue de côté, inclinaison de son axe de rotation. Obliquité minimale : 20°";
    QTest::newRow("Orientation de l'axe") << QStringList{"prec"} << "Command2" << QString();
    QTest::newRow("Orientation > Modifications possibles: no control left")
        << QStringList{"prec", "modif"} << "Frame4Texte"
        << "26 000 ans";
    QTest::newRow("Orientation > exemple 1") << QStringList{"prec", "rela", "ex1"} << "HScroll2" << QString();
    QTest::newRow("Modification du plan de l'orbite")
        << QStringList{"foyer"} << "Frame7Texte"
        << "La soleil est symbolisé par le disque jaune, les elipses en couleur symbolisent 3 exemples "
           "d'orbites possibles";
    QTest::newRow("Influence > distance") << QStringList{"influence", "distance"} << "HScroll3" << QString();
    QTest::newRow("Influence > Inclinaison")
        << QStringList{"influence", "equinoxe"} << "HScroll4" << QString();
    QTest::newRow("Influence > Orientation")
        << QStringList{"influence", "orientation"} << "Check1" << QString();
    QTest::newRow("Influence > Causes") << QStringList{"influence", "causes"} << "Frame19Texte"
                                        << "Terre vue du pôle Nord (schéma)";
    QTest::newRow("700 000 ans") << QStringList{"ans"} << "chart" << QString();
}

void FocusTest::choosingAPanelFocusesItsFirstControl() {
    QFETCH(QStringList, path);
    QFETCH(QString, focused);
    QFETCH(QString, reads);
    Window h;
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    h.closeAboutBox();
    QTRY_COMPARE(focusedName(), QStringLiteral("Combo1"));
    h.choose(path);
    QTRY_COMPARE(focusedName(), focused);
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w->isVisible());
    // Tab comes back to it: it is in the window's cycle.
    for (int i = 0; i < 40 && QApplication::focusWidget() != w; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTest::keyClick(w, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != w);
    for (int i = 0; i < 40 && QApplication::focusWidget() != w; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), w);
    if (reads.isEmpty()) {
        return;
    }
    // A read-only text holding the panel's lines, named by its caption.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    QVERIFY(iface != nullptr);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QVERIFY(iface->state().readOnly);
    QVERIFY(iface->state().focused);
    const Control* panel = ui::shownPanel(h.app->form());
    QCOMPARE(iface->text(QAccessible::Name), panel->caption().trimmed());
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text != nullptr);
    const QStringList lines = text->text(0, text->characterCount()).split(QLatin1Char('\n'));
    QCOMPARE(lines.front(), panel->caption().trimmed());
    QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(reads); }),
             qPrintable(lines.join(QStringLiteral(" | "))));
}

// The reader lies over its panel and draws nothing: the panel looks the same with or without it.
void FocusTest::aPanelsReaderDrawsNothing() {
    Window h;
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    h.closeAboutBox();
    h.choose({"influence", "causes"});
    ui::PanelReader* reader = h.window->panelFocus().readerOf(QStringLiteral("Frame19"));
    QVERIFY(reader != nullptr);
    QTRY_VERIFY(reader->hasFocus());
    QCOMPARE(reader->geometry(), h.widget(QStringLiteral("Frame19"))->rect());
    const QImage with = h.grab(QStringLiteral("Frame19"));
    reader->hide();
    const QImage without = h.grab(QStringLiteral("Frame19"));
    QCOMPARE(with, without);
    reader->show();
    // The mouse reaches the panel beneath it.
    QVERIFY(reader->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// While the about box can be seen, a panel chosen behind it leaves the focus on its button, Tab never
// reaches a control it hides and the ring is never drawn over it; "Ok" gives the focus to the panel.
void FocusTest::aboutBoxKeepsTheFocus() {
    Window h;
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    QVERIFY(h[QStringLiteral("Frame14")].visible());
    h.choose({"influence", "equinoxe"});
    QTRY_COMPARE(focusedName(), QStringLiteral("Command1"));
    QWidget* client = h.client();
    // The panel's scroll bar of the angle lies in part under the box.
    QWidget* hidden = h.widget(QStringLiteral("HScroll4"));
    QVERIFY(QRect(hidden->mapTo(client, QPoint(0, 0)), hidden->size()).intersects(h.aboutBox()));
    QVERIFY(ui::isCovered(hidden, client));
    QStringList reached;
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), i % 3 == 2 ? Qt::Key_Backtab : Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        reached << w->objectName();
        QVERIFY2(!ui::isCovered(w, client), qPrintable(w->objectName()));
        if (!h.widget(QStringLiteral("Frame14"))->isAncestorOf(w)) {
            QVERIFY2(!ringDrawn(h.window->focusRing()).intersects(h.aboutBox()), qPrintable(w->objectName()));
        }
    }
    QVERIFY(reached.contains(QStringLiteral("Command1")));
    QVERIFY(!reached.contains(QStringLiteral("HScroll4")));
    // A control under the box that has the focus all the same (a click) has no ring over the box.
    hidden->setFocus();
    QTRY_VERIFY(hidden->hasFocus());
    QVERIFY(!ringDrawn(h.window->focusRing()).intersects(h.aboutBox()));
    // "Ok", with the keyboard.
    h.widget(QStringLiteral("Command1"))->setFocus();
    QTest::keyClick(h.widget(QStringLiteral("Command1")), Qt::Key_Space);
    QVERIFY(!h[QStringLiteral("Frame14")].visible());
    QTRY_COMPARE(focusedName(), QStringLiteral("HScroll4"));
    // Chosen again from the menu, the box takes the focus.
    h.choose({"log", "apropos"});
    QTRY_COMPARE(focusedName(), QStringLiteral("Command1"));
}

// The glacial-period panel lies in front of the about box and hides it: its button is out of reach.
void FocusTest::panelInFrontOfTheAboutBoxKeepsItsButtonOutOfReach() {
    Window h;
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    h.choose({"influence", "causes"});
    QTRY_COMPARE(focusedName(), QStringLiteral("Frame19Texte"));
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(focusedName() != QStringLiteral("Command1"));
    }
}

void FocusTest::focusedControlStaysInSight_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("step");
    QTest::newRow("the memo's list at 200 %") << QStringList{} << "Combo1" << 2.0;
    QTest::newRow("the memo's definition at 300 %") << QStringList{} << "Text5" << 3.0;
    QTest::newRow("the day length at 200 %") << QStringList{"influence", "equinoxe"} << "Text4" << 2.0;
    QTest::newRow("a pause button at 250 %") << QStringList{"ex"} << "Command3" << 2.5;
}

// Whatever the zoom, the control that has the focus, or takes it, lies whole within the view.
void FocusTest::focusedControlStaysInSight() {
    QFETCH(QStringList, path);
    QFETCH(QString, control);
    QFETCH(double, step);
    Window h;
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    h.closeAboutBox();
    if (!path.isEmpty()) {
        h.choose(path);
    }
    QWidget* target = h.widget(control);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QWidget* viewport = h.window->zoomer().area()->viewport();
    const auto inSight = [&] {
        return viewport->rect().contains(QRect(target->mapTo(viewport, QPoint(0, 0)), target->size()));
    };
    // Zoomed with the focus kept.
    h.window->zoomer().setStep(step);
    QCoreApplication::processEvents();
    QVERIFY2(inSight(), qPrintable(QStringLiteral("%1 at %2,%3 in a view of %4×%5")
                                       .arg(control)
                                       .arg(target->mapTo(viewport, QPoint(0, 0)).x())
                                       .arg(target->mapTo(viewport, QPoint(0, 0)).y())
                                       .arg(viewport->width())
                                       .arg(viewport->height())));
    // Scrolled away, then the focus comes back to it.
    QScrollArea* area = h.window->zoomer().area();
    area->horizontalScrollBar()->setValue(
        inSight() && area->horizontalScrollBar()->value() > 0 ? 0 : area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(
        area->verticalScrollBar()->value() > 0 ? 0 : area->verticalScrollBar()->maximum());
    target->clearFocus();
    target->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(inSight());
}

// Ctrl and an arrow move the view by a tenth of what it shows; a text field keeps Ctrl+Left and
// Ctrl+Right for its caret.
void FocusTest::ctrlArrowsScrollTheView() {
    Window h;
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    h.closeAboutBox();
    h.choose({"ex"});
    QTRY_COMPARE(focusedName(), QStringLiteral("Command3"));
    h.window->zoomer().setStep(3);
    QScrollArea* area = h.window->zoomer().area();
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    QVERIFY(across->maximum() > 0 && down->maximum() > 0);
    across->setValue(across->maximum() / 2);
    down->setValue(down->maximum() / 2);
    const int x = across->value();
    const int y = down->value();
    const int stepAcross = area->viewport()->width() / ui::ViewScrolling::kStepsPerView;
    const int stepDown = area->viewport()->height() / ui::ViewScrolling::kStepsPerView;
    QWidget* button = h.widget(QStringLiteral("Command3"));
    QTest::keyClick(button, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(across->value(), x + stepAcross);
    QTest::keyClick(button, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(across->value(), x);
    QTest::keyClick(button, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(down->value(), y + stepDown);
    QTest::keyClick(button, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(down->value(), y - stepDown);
    QVERIFY(button->hasFocus());
    // In the memo's list, Ctrl+Right moves the caret a word on and leaves the view where it is.
    auto* combo = h.widget(QStringLiteral("Combo1"));
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    const int before = across->value();
    QTest::keyClick(combo, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(across->value(), before);
}

QTEST_MAIN(FocusTest)
#include "tst_focus.moc"
