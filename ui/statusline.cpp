// SPDX-License-Identifier: GPL-3.0-or-later
#include "statusline.h"

#include "accessibility.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

namespace variorbe::ui {

namespace {

// Shows a message for a limited time in the status bar of the main window behind a widget, and
// reads it back. The first message creates the label and, as its child, the timer; later calls
// find both again, the label by this object name.
const QString kLineName = QStringLiteral("confirmation");

QMainWindow* mainWindowOf(QWidget* from) {
    // Each step goes from the current window to the parent it was given, so a dialog opened from
    // another dialog still leads to the main window.
    for (QWidget* w = from; w != nullptr; w = w->window()->parentWidget()) {
        if (auto* main = qobject_cast<QMainWindow*>(w->window())) {
            return main;
        }
    }
    return nullptr;
}

} // namespace

void confirm(QWidget* from, const QString& message) {
    QMainWindow* main = mainWindowOf(from);
    if (main == nullptr) {
        return;
    }
    QStatusBar* bar = main->statusBar();
    auto* line = bar->findChild<QLabel*>(kLineName);
    if (line == nullptr) {
        line = new QLabel(bar);
        line->setObjectName(kLineName);
        bar->addWidget(line, 1);
        auto* clock = new QTimer(line);
        clock->setSingleShot(true);
        QObject::connect(clock, &QTimer::timeout, bar, [bar, line] {
            line->clear();
            bar->hide();
        });
    }
    line->setText(message);
    bar->show();
    // Starting a running timer restarts it, so a second message gets its full time.
    line->findChild<QTimer*>()->start(kConfirmationMs);
    // QLabel::setText has told screen readers of the new name; the listener hears it too.
    QAccessibleEvent said(line, QAccessible::NameChanged);
    echo(said);
}

QString confirmationShown(QWidget* from) {
    QMainWindow* main = mainWindowOf(from);
    const auto* line = main != nullptr ? main->findChild<QLabel*>(kLineName) : nullptr;
    return line != nullptr && line->isVisibleTo(main) ? line->text() : QString();
}

} // namespace variorbe::ui
