// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/mouse.h"
#include "support/windowharness.h"
#include "ui/dragoutline.h"
#include "ui/scrollbar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace variorbe;
using variorbe::testing::sendMouse;
using variorbe::testing::thumbRect;
using variorbe::testing::WindowHarness;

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
    void draggingTheMemoShowsAnOutlineAndLeavesItInPlace();
};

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
    QTest::newRow("distance PageDown raises by one") << "distance"
                                                     << "HScroll3" << 5 << "PageDown" << 6 << 1;
}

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
    h[bar].setValue(start);
    h.app->flush();
    int seen = 0;
    h.app->replaceHandler(bar, Event::Change, [&](App&) { ++seen; });
    auto* widget = static_cast<ui::ScrollBar*>(h.widget(bar));
    QVERIFY(widget->isVisible());
    const bool horizontal = widget->orientation() == Qt::Horizontal;
    if (action == QLatin1String("min-arrow")) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    } else if (action == QLatin1String("max-arrow")) {
        const QPoint end = horizontal ? QPoint(widget->width() - 5, widget->height() / 2)
                                      : QPoint(widget->width() / 2, widget->height() - 5);
        QTest::mouseClick(widget, Qt::LeftButton, {}, end);
    } else {
        widget->setFocus();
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

void InputTest::thumbDragChangesOnceAtRelease() {
    WindowHarness h;
    h.click("influence");
    h.click("distance");
    int seen = 0;
    h.app->replaceHandler(QStringLiteral("HScroll3"), Event::Change, [&](App&) { ++seen; });
    auto* bar = static_cast<ui::ScrollBar*>(h.widget("HScroll3"));
    const QPoint from = thumbRect(bar).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    for (int x = from.x(); x < bar->width(); x += 40) {
        sendMouse(bar, QEvent::MouseMove, QPoint(x, from.y()), Qt::LeftButton);
    }
    sendMouse(bar, QEvent::MouseMove, QPoint(bar->width(), from.y()), Qt::LeftButton);
    QCOMPARE(seen, 0); // nothing while the thumb moves
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width(), from.y()));
    QCOMPARE(seen, 1);
    QCOMPARE(h["HScroll3"].value(), 40);
}

void InputTest::openingAMenuTitleRaisesItsClick() {
    WindowHarness h;
    auto* menu = h.window->menuBar()->findChild<QMenu*>(QStringLiteral("ex"));
    QVERIFY(menu != nullptr);
    QVERIFY(!h["Frame1"].visible());
    h["Timer3"].setEnabled(true);
    h.app->flush();
    menu->popup(QPoint(0, 0));
    QVERIFY(h["Frame1"].visible());
    QVERIFY(!h["Timer3"].enabled());
    QCOMPARE(h["Frame5"].caption(), QStringLiteral("Effet des variations d'excentricité"));
    menu->close(); // closing without a choice undoes nothing
    QVERIFY(h["Frame1"].visible());
    QVERIFY(h.widget("Frame1")->isVisible());
}

void InputTest::commandTitleInTheMenuBar() {
    WindowHarness h;
    QAction* foyer = nullptr;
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

void InputTest::pickingAListEntryRaisesClickTypingDoesNot() {
    WindowHarness h;
    int clicks = 0;
    h.app->replaceHandler(QStringLiteral("Combo1"), Event::Click, [&](App&) { ++clicks; });
    auto* combo = static_cast<QComboBox*>(h.widget("Combo1"));
    QCOMPARE(combo->count(), 8);
    QCOMPARE(combo->currentText(), QString());
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("orbite"));
    QCOMPARE(h["Combo1"].text(), QStringLiteral("orbite"));
    QCOMPARE(clicks, 0);
    combo->lineEdit()->clear();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(clicks, 1);
    QCOMPARE(h["Combo1"].text(), QStringLiteral("Axe de rotation"));
    QCOMPARE(combo->count(), 8); // typed text is never added to the list
}

void InputTest::startUpFocusIsInTheList() {
    WindowHarness h;
    h.window->showStarted();
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    QCOMPARE(h.window->view().firstInFocusOrder(), h.widget("Combo1"));
    QTRY_VERIFY(h.widget("Combo1")->hasFocus());
}

void InputTest::draggingTheMemoShowsAnOutlineAndLeavesItInPlace() {
    WindowHarness h;
    QWidget* memo = h.widget("Frame13");
    const QRect before = memo->geometry();
    const QPoint grip(100, 400); // the frame's own surface, below the sketch
    QCOMPARE(memo->childAt(grip), nullptr);
    QTest::mousePress(memo, Qt::LeftButton, {}, grip);
    auto* outline = memo->parentWidget()->findChild<ui::DragOutline*>();
    QVERIFY(outline != nullptr);
    QVERIFY(outline->isVisible());
    const QPoint to = grip + QPoint(-300, -50);
    sendMouse(memo, QEvent::MouseMove, to, Qt::LeftButton);
    QCOMPARE(outline->geometry(), before.translated(-300, -50));
    QTest::mouseRelease(memo, Qt::LeftButton, {}, to);
    QVERIFY(!outline->isVisible());
    QCOMPARE(memo->geometry(), before);
    QCOMPARE(h["Frame13"].left(), 12000.0);
    // A frame without automatic dragging starts none.
    h.click("ex");
    QTest::mousePress(h.widget("Frame1"), Qt::LeftButton, {}, QPoint(300, 300));
    QVERIFY(!outline->isVisible());
    QCOMPARE(h.widget("Frame1")->findChild<ui::DragOutline*>(), nullptr);
}

QTEST_MAIN(InputTest)
#include "tst_input.moc"
