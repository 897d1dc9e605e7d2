// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakeplatform.h"
#include "support/mouse.h"
#include "ui/mainwindow.h"
#include "ui/scrollbar.h"
#include "ui/view.h"

#include <QTest>

using namespace variorbe;
using variorbe::testing::Harness;
using variorbe::testing::sendMouse;
using variorbe::testing::thumbRect;

namespace {

// Records what each event changed, one entry per event.
class EventLog : public Observer {
  public:
    // The log registers itself for its whole life, so the App must outlive it. The tests declare
    // it after the Window, and it is therefore destroyed first.
    explicit EventLog(App& app) : app_(app) { app_.addObserver(this); }
    ~EventLog() override { app_.removeObserver(this); }
    void sync(const std::vector<Control*>& changed) override {
        QStringList names;
        for (const Control* c : changed) {
            // A negative index marks a control outside any array. Elements of an array are written
            // with theirs, as in Shape5(1).
            names << (c->index() < 0 ? c->name() : c->name() + QStringLiteral("(%1)").arg(c->index()));
        }
        // An event that changed nothing would still add an empty entry, so the size of the list
        // counts events.
        events << names;
    }
    QList<QStringList> events;

  private:
    App& app_;
};

// The program on real widgets, with one topic panel shown.
struct Window {
    // Declared before the window, which is built from its app and must be destroyed before it.
    Harness h;
    ui::MainWindow window{*h.app};

    // Both members exist before the body runs, so the clicks that open the panel already reach a
    // live window.
    explicit Window(const char* item) {
        h.click(QStringLiteral("influence"));
        h.click(QString::fromLatin1(item));
        window.show();
    }
    // Gives nullptr when the widget is not a ScrollBar; each test checks this before using the
    // result.
    ui::ScrollBar* bar(const char* name) {
        return qobject_cast<ui::ScrollBar*>(window.view().widgetOf(QString::fromLatin1(name)));
    }
};

} // namespace

class ModelWidgetsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void obliquityRightArrowLowersTheValue();
    void latitudeBottomArrowLowersTheValue();
    void draggingTheDistanceThumbAddsOnePoint();
};

void ModelWidgetsTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void ModelWidgetsTest::obliquityRightArrowLowersTheValue() {
    Window w("equinoxe");
    ui::ScrollBar* bar = w.bar("HScroll4");
    QVERIFY(bar != nullptr && bar->isVisible());
    // Created once the panel is open, so that the opening clicks are not counted.
    EventLog log(*w.h.app);

    // Four pixels in from the right edge falls on the arrow. The right end stands for 20.0, so one
    // step takes 234 to 233.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    QCOMPARE(w.h["HScroll4"].value(), 233);
    QCOMPARE(log.events.size(), 1);
    QVERIFY(log.events[0].contains(QStringLiteral("Line4")));
    QCOMPARE(w.h["Text1"].text(), QStringLiteral("23,3°"));

    // The left end stands for 25.0: the left arrow raises the value again.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(3, bar->height() / 2));
    QCOMPARE(w.h["HScroll4"].value(), 234);
    QCOMPARE(log.events.size(), 2);
}

void ModelWidgetsTest::latitudeBottomArrowLowersTheValue() {
    Window w("equinoxe");
    ui::ScrollBar* bar = w.bar("VScroll1");
    QVERIFY(bar != nullptr && bar->isVisible());
    EventLog log(*w.h.app);

    // The bottom arrow goes towards the equator, from 45 to 44.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
    QCOMPARE(w.h["VScroll1"].value(), 44);
    QCOMPARE(log.events.size(), 1);
    QVERIFY(log.events[0].contains(QStringLiteral("Shape25")));
    // The axis depends on obliquity alone, so a latitude step must not report it as changed.
    QVERIFY(!log.events[0].contains(QStringLiteral("Line4")));
    QCOMPARE(w.h["Text3"].text(), QStringLiteral("44°"));
}

void ModelWidgetsTest::draggingTheDistanceThumbAddsOnePoint() {
    Window w("distance");
    ui::ScrollBar* bar = w.bar("HScroll3");
    QVERIFY(bar != nullptr && bar->isVisible());
    EventLog log(*w.h.app);

    const QPoint grip = thumbRect(bar).center();
    const QPoint end(bar->width() - 1, grip.y());
    sendMouse(bar, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    for (int x = grip.x(); x <= end.x(); x += 10) {
        sendMouse(bar, QEvent::MouseMove, QPoint(x, grip.y()), Qt::LeftButton);
    }
    // Steps of 10 pixels can stop short of the end, so the last position is sent explicitly.
    sendMouse(bar, QEvent::MouseMove, end, Qt::LeftButton);
    // The whole drag counts as one change, made on release. A change at each move would have added
    // a point for every distance passed.
    QCOMPARE(w.h.app->npoints, 0);
    sendMouse(bar, QEvent::MouseButtonRelease, end, Qt::NoButton);

    QCOMPARE(w.h["HScroll3"].value(), 40);
    QCOMPARE(w.h.app->npoints, 1);
    QCOMPARE(log.events.size(), 1);
    const Control& added = w.h.app->form().at(QStringLiteral("Shape5"), 1);
    // Distance 40 receives 1/1600 of the energy at distance 1.
    const double top = 6465 - 5865 / 1600.0;
    QCOMPARE(added.left(), 7980.0);
    QCOMPARE(added.top(), top);

    // The new point is painted red at its place in the frame.
    QWidget* frame = w.window.view().widgetOf(QStringLiteral("Frame8"));
    const QImage shot = frame->grab().toImage();
    // The frame is drawn at 15 twips to the pixel, and 67 is half the point's width of 135. The
    // centre is therefore at pixel 536 across and 435 down.
    const QPoint centre((7980 + 67) / 15, qRound((top + 67) / 15));
    QCOMPARE(QColor(shot.pixel(centre)), QColor(Qt::red));
}

// Real widgets need a full QApplication, which this macro creates.
QTEST_MAIN(ModelWidgetsTest)
#include "tst_modelwidgets.moc"
