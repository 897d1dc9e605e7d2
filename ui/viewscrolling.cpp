// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewscrolling.h"

#include "geometry.h"
#include "zoomer.h"

#include <QApplication>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>

namespace variorbe::ui {

namespace {
// Room left around the focused control, for its focus ring and a glance at what lies beside it.
constexpr int kMargin = 24;
} // namespace

ViewScrolling::ViewScrolling(QMainWindow& window, Zoomer& zoomer) : QObject(&window), zoomer_(zoomer) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { show(now); });
    connect(&zoomer_, &Zoomer::changed, this, &ViewScrolling::showFocused);
    const struct {
        Qt::Key key;
        int across;
        int down;
    } keys[] = {{Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
    for (const auto& k : keys) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | k.key), &window);
        shortcut->setObjectName(QStringLiteral("defilement"));
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, k] { scroll(k.across, k.down); });
    }
}

void ViewScrolling::scroll(int across, int down) {
    QScrollArea* area = zoomer_.area();
    for (auto [bar, steps] :
         {std::pair{area->horizontalScrollBar(), across}, {area->verticalScrollBar(), down}}) {
        if (steps != 0) {
            const int step = std::max(bar->singleStep(), bar->pageStep() / kStepsPerView);
            bar->setValue(bar->value() + steps * step);
        }
    }
}

void ViewScrolling::showFocused() {
    show(QApplication::focusWidget());
}

void ViewScrolling::show(QWidget* w) {
    QScrollArea* area = zoomer_.area();
    QWidget* client = area->widget();
    if (w == nullptr || client == nullptr || !client->isAncestorOf(w)) {
        return;
    }
    // The whole control, not only a text field's caret as QScrollArea::ensureWidgetVisible would; its
    // top-left corner when it is larger than the view.
    const int margin = qRound(kMargin * zoomer_.scale().factor());
    const QRect box(w->mapTo(client, QPoint(0, 0)), w->size());
    area->ensureVisible(box.center().x(), box.center().y(), box.width() / 2 + margin,
                        box.height() / 2 + margin);
}

} // namespace variorbe::ui
