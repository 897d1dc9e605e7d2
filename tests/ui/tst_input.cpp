// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/mouse.h"
#include "support/windowharness.h"
#include "ui/contrast.h"
#include "ui/dragoutline.h"
#include "ui/focusring.h"
#include "ui/geometry.h"
#include "ui/scrollbar.h"
#include "ui/zoomer.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTest>

using namespace variorbe;
using variorbe::testing::sendMouse;
using variorbe::testing::thumbRect;
using variorbe::testing::WindowHarness;

// Each test builds its own WindowHarness, so no window or control state passes from one to the
// next. Input goes in as widget events or through h.click(), and the outcome is read from the
// controls (h[...]), from the widgets (h.widget()), or from both. Qt Test pairs a slot with its
// _data slot by name and runs it once per row.
class InputTest : public QObject {
    Q_OBJECT

  private slots:
    void scrollArrowsAndKeys_data();
    void scrollArrowsAndKeys();
    void thumbDragChangesOnceAtRelease();
    void openingAMenuTitleRaisesItsClick();
    void commandTitleInTheMenuBar();
    void pickingAListEntryRaisesClickTypingDoesNot();
    void startUpFocusIsInTheList();
    void focusLeavesAControlAMenuChoiceHides();
    void focusedControlShowsAWideContrastedRing_data();
    void focusedControlShowsAWideContrastedRing();
    void draggingTheMemoShowsAnOutlineAndLeavesItInPlace();
};

// A row sets a bar to "start", performs one action and gives the value expected afterwards with
// the number of Change events raised. The direction belongs to the bar: the far arrow takes
// VScroll1 from 45 down to 44 but HScroll3 from 1 up to 2.
void InputTest::scrollArrowsAndKeys_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("action"); // "min-arrow", "max-arrow", or a key name
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("changes");

    QTest::newRow("latitude bottom arrow lowers") << "equinoxe"
                                                  << "VScroll1" << 45 << "max-arrow" << 44 << 1;
    QTest::newRow("latitude top arrow raises") << "equinoxe"
                                               << "VScroll1" << 45 << "min-arrow" << 46 << 1;
    // At the end of the range the value must stay and no Change may be raised, hence 0 in the last
    // column. The row at 250 checks the same for the other end of HScroll4.
    QTest::newRow("latitude at 0: bottom arrow does nothing") << "equinoxe"
                                                              << "VScroll1" << 0 << "max-arrow" << 0 << 0;
    QTest::newRow("latitude Down key lowers") << "equinoxe"
                                              << "VScroll1" << 45 << "Down" << 44 << 1;
    QTest::newRow("obliquity right arrow lowers") << "equinoxe"
                                                  << "HScroll4" << 234 << "max-arrow" << 233 << 1;
    QTest::newRow("obliquity left arrow raises") << "equinoxe"
                                                 << "HScroll4" << 234 << "min-arrow" << 235 << 1;
    QTest::newRow("obliquity Right key lowers") << "equinoxe"
                                                << "HScroll4" << 234 << "Right" << 233 << 1;
    QTest::newRow("obliquity Left key raises") << "equinoxe"
                                               << "HScroll4" << 234 << "Left" << 235 << 1;
    QTest::newRow("obliquity at 250: Left does nothing") << "equinoxe"
                                                         << "HScroll4" << 250 << "Left" << 250 << 0;
    QTest::newRow("distance right arrow raises") << "distance"
                                                 << "HScroll3" << 1 << "max-arrow" << 2 << 1;
    // A page step on this bar is as small as an arrow step: 5 becomes 6, with a single Change.
    QTest::newRow("distance PageDown raises by one") << "distance"
                                                     << "HScroll3" << 5 << "PageDown" << 6 << 1;
}

// The panel has to be opened first, because the widget must be visible to receive the click or
// key. The row's action is then turned into one real mouse click or key press on the widget.
void InputTest::scrollArrowsAndKeys() {
    QFETCH(QString, panel);
    QFETCH(QString, bar);
    QFETCH(int, start);
    QFETCH(QString, action);
    QFETCH(int, expected);
    QFETCH(int, changes);

    WindowHarness h;
    h.click("influence");
    h.click(panel);
    // The start value is set and flushed before the handler is attached, so this set-up change
    // cannot be counted in "seen".
    h[bar].setValue(start);
    h.app->flush();
    int seen = 0;
    h.app->on(bar, Event::Change, [&](App&) { ++seen; });
    // The cast is unchecked: every row must name a control whose widget is a ui::ScrollBar.
    auto* widget = static_cast<ui::ScrollBar*>(h.widget(bar));
    QVERIFY(widget->isVisible());
    const bool horizontal = widget->orientation() == Qt::Horizontal;
    if (action == QLatin1String("min-arrow")) {
        // The first arrow sits at the widget's origin in both orientations, so one point serves
        // for both. The far arrow needs the orientation: 5 pixels in from the right edge, or from
        // the bottom edge.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    } else if (action == QLatin1String("max-arrow")) {
        const QPoint end = horizontal ? QPoint(widget->width() - 5, widget->height() / 2)
                                      : QPoint(widget->width() / 2, widget->height() - 5);
        QTest::mouseClick(widget, Qt::LeftButton, {}, end);
    } else {
        widget->setFocus();
        // The names used in the rows are mapped to Qt keys. A name absent from this table gives
        // key 0, so a new key name in a row needs an entry here too.
        const QHash<QString, Qt::Key> keys = {{"Left", Qt::Key_Left},
                                              {"Right", Qt::Key_Right},
                                              {"Up", Qt::Key_Up},
                                              {"Down", Qt::Key_Down},
                                              {"PageDown", Qt::Key_PageDown}};
        QTest::keyClick(widget, keys.value(action));
    }
    QCOMPARE(h[bar].value(), expected);
    QCOMPARE(seen, changes);
}

// A drag is one user action: the handler may be called once, on release, however many moves came
// before it. The bar is opened through its panel first so that the thumb has a real place to be
// grabbed.
void InputTest::thumbDragChangesOnceAtRelease() {
    WindowHarness h;
    h.click("influence");
    h.click("distance");
    int seen = 0;
    h.app->on(QStringLiteral("HScroll3"), Event::Change, [&](App&) { ++seen; });
    auto* bar = static_cast<ui::ScrollBar*>(h.widget("HScroll3"));
    const QPoint from = thumbRect(bar).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    // The thumb is pulled in steps of 40 pixels with the left button reported as held. The loop
    // stops short of the width, so the move after it brings the pointer to x = width, one pixel
    // past the last column, to reach the end of the range.
    for (int x = from.x(); x < bar->width(); x += 40) {
        sendMouse(bar, QEvent::MouseMove, QPoint(x, from.y()), Qt::LeftButton);
    }
    sendMouse(bar, QEvent::MouseMove, QPoint(bar->width(), from.y()), Qt::LeftButton);
    QCOMPARE(seen, 0); // nothing while the thumb moves
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width(), from.y()));
    QCOMPARE(seen, 1);
    // Released at the far right, the bar holds 40, the value of that end.
    QCOMPARE(h["HScroll3"].value(), 40);
}

// Opening a title with a menu must act like a click on it: Frame1 appears and gets its caption,
// and Timer3 stops, before any entry is chosen.
void InputTest::openingAMenuTitleRaisesItsClick() {
    WindowHarness h;
    auto* menu = h.window->menuBar()->findChild<QMenu*>(QStringLiteral("ex"));
    QVERIFY(menu != nullptr);
    QVERIFY(!h["Frame1"].visible());
    // The timer is switched on beforehand so that finding it off later proves the title's click
    // stopped it, rather than that it was never running.
    h["Timer3"].setEnabled(true);
    h.app->flush();
    // popup() returns at once, unlike exec(), which would block here until the menu closed. The
    // checks below therefore run while the menu is open.
    menu->popup(QPoint(0, 0));
    QVERIFY(h["Frame1"].visible());
    QVERIFY(!h["Timer3"].enabled());
    QCOMPARE(h["Frame5"].caption(), QStringLiteral("Effet des variations d'excentricité"));
    menu->close(); // closing without a choice undoes nothing
    QVERIFY(h["Frame1"].visible());
    // The control's own flag and the widget on screen are checked separately, since either could
    // be right while the other is not.
    QVERIFY(h.widget("Frame1")->isVisible());
}

// A title without a menu is a plain action in the bar: triggering it must show its frame directly.
void InputTest::commandTitleInTheMenuBar() {
    WindowHarness h;
    QAction* foyer = nullptr;
    // The action is looked up by object name among the bar's own entries, so the test does not
    // depend on the displayed text or on its position.
    for (QAction* a : h.window->menuBar()->actions()) {
        if (a->objectName() == QLatin1String("foyer")) {
            foyer = a;
        }
    }
    QVERIFY(foyer != nullptr);
    QCOMPARE(foyer->menu(), nullptr);
    foyer->trigger();
    QVERIFY(h["Frame7"].visible());
    QVERIFY(h.widget("Frame7")->isVisible());
}

// Click counts choices from the list, not edits of the text. Typing must still reach the control's
// text, so both the text and the counter are checked after the keys.
void InputTest::pickingAListEntryRaisesClickTypingDoesNot() {
    WindowHarness h;
    int clicks = 0;
    h.app->on(QStringLiteral("Combo1"), Event::Click, [&](App&) { ++clicks; });
    auto* combo = static_cast<QComboBox*>(h.widget("Combo1"));
    QCOMPARE(combo->count(), 8);
    QCOMPARE(combo->currentText(), QString());
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("orbite"));
    QCOMPARE(h["Combo1"].text(), QStringLiteral("orbite"));
    QCOMPARE(clicks, 0);
    // The typed word is removed before the Down key, so the text compared afterwards can only come
    // from the list. That one key picks an entry and raises the first Click.
    combo->lineEdit()->clear();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(clicks, 1);
    QCOMPARE(h["Combo1"].text(), QStringLiteral("Axe de rotation"));
    QCOMPARE(combo->count(), 8); // typed text is never added to the list
}

void InputTest::startUpFocusIsInTheList() {
    WindowHarness h;
    h.window->showStarted();
    // A widget reports hasFocus() only while its window is active, so activation is awaited before
    // focus is checked.
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    QCOMPARE(h.window->view().firstInFocusOrder(), h.widget("Combo1"));
    // Focus may be given by an event still in the queue, so the check is retried while events are
    // processed.
    QTRY_VERIFY(h.widget("Combo1")->hasFocus());
}

// The focused scroll bar is hidden by a menu choice made while another window is active. When the
// main window becomes active again, focus must land on a visible control and not return to the
// hidden bar.
void InputTest::focusLeavesAControlAMenuChoiceHides() {
    WindowHarness h;
    h.window->showStarted();
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    // The scroll area takes no focus itself, so it cannot be where focus ends up when a control
    // disappears.
    QCOMPARE(h.window->zoomer().area()->focusPolicy(), Qt::NoFocus);
    h.click("influence");
    h.click("equinoxe");
    h.widget("VScroll1")->setFocus();
    QTRY_VERIFY(h.widget("VScroll1")->hasFocus());
    // Another window is active (a menu's, on a desktop) while the panel is hidden: Qt then leaves the
    // window's focus where it was, and gives it back there.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // The choice is made while "other" is the active window. Done with the main window active, it
    // would not exercise the case of focus being restored later.
    h.click("ex");
    other.hide();
    h.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    // focusWidget() is null when nothing in the application has focus, so it is tested before its
    // members are read.
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused != nullptr);
    QVERIFY2(focused->isVisible(), qPrintable(focused->objectName()));
    // A control of the layout with a place in the focus order: the next shown one after the bar, the
    // panel's others being hidden with it.
    const Control* control = h.app->form().find(focused->objectName());
    QVERIFY2(control != nullptr && control->tabIndex() >= 0, qPrintable(focused->objectName()));
    QCOMPARE(focused, h.widget("Combo1"));
}

// An empty title or item means that no click is needed to reach the control. The step is the zoom
// as a factor, 1.5 for 150 %.
void InputTest::focusedControlShowsAWideContrastedRing_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("step");
    QTest::newRow("button at 100 %") << "ex" << QString() << "Command3" << 1.0;
    QTest::newRow("check box at 100 %") << "influence"
                                        << "orientation"
                                        << "Check1" << 1.0;
    QTest::newRow("scroll bar at 200 %") << "influence"
                                         << "equinoxe"
                                         << "VScroll1" << 2.0;
    QTest::newRow("list of the memo at 150 %") << QString() << QString() << "Combo1" << 1.5;
}

void InputTest::focusedControlShowsAWideContrastedRing() {
    QFETCH(QString, title);
    QFETCH(QString, item);
    QFETCH(QString, control);
    QFETCH(double, step);
    WindowHarness h;
    h.window->resize(1920, 1080);
    h.window->showStarted();
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    h.window->zoomer().setStep(step);
    if (!title.isEmpty()) {
        h.click(title);
    }
    if (!item.isEmpty()) {
        h.click(item);
    }
    QWidget* target = h.widget(control);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    // Events posted by the focus change are delivered before the ring is measured and the picture
    // taken.
    QCoreApplication::processEvents();
    const ui::FocusRing& ring = h.window->focusRing();
    // The ring is 2 pixels wide at 100 % and grows with the zoom: 2 at 1.0, 3 at 1.5, 4 at 2.0.
    const int width = qRound(2 * step);
    QCOMPARE(ring.ringWidth(), width);
    QWidget* client = h.window->zoomer().area()->widget();
    const QImage shot = client->grab().toImage();
    // The control's box is mapped into the client's coordinates because the picture is of the
    // client. Image pixels and widget coordinates coincide at a device pixel ratio of 1.
    const QRect box(target->mapTo(client, QPoint(0, 0)), target->size());
    // Around the control, every pixel of a band as wide as the ring stands out from the ground by 3:1.
    const QColor ground = ui::toQColor(h[control].container()->backColor());
    // The middle of each side is sampled at each distance, 16 points for a 4-pixel ring. QRect's
    // bottom() and right() are the last rows and columns inside the box, so d = 1 is the first
    // pixel outside on all four sides: a box with top 50 and height 20 has bottom 69 and is
    // sampled at 49 and 70.
    for (int d = 1; d <= width; ++d) {
        for (const QPoint at :
             {QPoint(box.center().x(), box.top() - d), QPoint(box.center().x(), box.bottom() + d),
              QPoint(box.left() - d, box.center().y()), QPoint(box.right() + d, box.center().y())}) {
            const QColor seen = shot.pixelColor(at);
            QVERIFY2(ui::contrastRatio(seen, ground) >= 3,
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(seen.name()).arg(at.x()).arg(at.y())));
        }
    }
    // Gone with the focus.
    target->clearFocus();
    QVERIFY(!ring.isVisible());
}

void InputTest::draggingTheMemoShowsAnOutlineAndLeavesItInPlace() {
    WindowHarness h;
    QWidget* memo = h.widget("Frame13");
    const QRect before = memo->geometry();
    const QPoint grip(100, 400); // the frame's own surface, below the sketch
    // No child widget lies under the grip, so the press belongs to the frame itself and not to
    // something placed on it.
    QCOMPARE(memo->childAt(grip), nullptr);
    QTest::mousePress(memo, Qt::LeftButton, {}, grip);
    // The outline is searched for after the press, among the descendants of the memo's parent,
    // where it can extend beyond the memo.
    auto* outline = memo->parentWidget()->findChild<ui::DragOutline*>();
    QVERIFY(outline != nullptr);
    QVERIFY(outline->isVisible());
    // Positions are local to the memo, which does not move during the drag, so they stay
    // comparable. (100, 400) becomes (-200, 350), outside the memo on the left, and the outline
    // must be shifted by the same -300, -50.
    const QPoint to = grip + QPoint(-300, -50);
    sendMouse(memo, QEvent::MouseMove, to, Qt::LeftButton);
    QCOMPARE(outline->geometry(), before.translated(-300, -50));
    QTest::mouseRelease(memo, Qt::LeftButton, {}, to);
    QVERIFY(!outline->isVisible());
    QCOMPARE(memo->geometry(), before);
    // The control's own left is checked as well as the widget's geometry, so the drag has changed
    // neither of them.
    QCOMPARE(h["Frame13"].left(), 12000.0);
    // A frame without automatic dragging starts none.
    h.click("ex");
    QTest::mousePress(h.widget("Frame1"), Qt::LeftButton, {}, QPoint(300, 300));
    QVERIFY(!outline->isVisible());
    QCOMPARE(h.widget("Frame1")->findChild<ui::DragOutline*>(), nullptr);
}

// QTEST_MAIN creates the QApplication these widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(InputTest)
#include "tst_input.moc"
