// SPDX-License-Identifier: GPL-3.0-or-later
#include "timerdriver.h"

namespace variorbe {

TimerDriver::TimerDriver(App& app) : app_(app) {}

// A driver that was never attached has no registration to remove.
TimerDriver::~TimerDriver() {
    if (attached_) {
        app_.removeObserver(this);
    }
}

// Not done in the constructor, where the subclass's start() cannot be called yet.
void TimerDriver::attach() {
    attached_ = true;
    app_.addObserver(this);
    for (const auto& c : app_.form().controls()) {
        if (c->kind() == Kind::Timer) {
            // Uses up a restart left pending by the layout, or the next sync would begin the
            // countdown again.
            c->takeTimerRestart();
            if (c->enabled() && c->interval() > 0) {
                start(*c, c->interval());
            }
        }
    }
}

void TimerDriver::follow(Control& timer) {
    if (!timer.enabled() || timer.interval() <= 0) {
        timer.takeTimerRestart();
        stop(timer);
    } else if (timer.takeTimerRestart()) {
        // Reached only when a restart was pending: any other change to a running timer leaves its
        // countdown alone.
        start(timer, timer.interval());
    }
}

void TimerDriver::sync(const std::vector<Control*>& changed) {
    for (Control* c : changed) {
        if (c->kind() == Kind::Timer) {
            follow(*c);
        }
    }
}

void TimerDriver::tick(const Control& timer) {
    app_.raise(timer.name(), Event::Timer);
}

} // namespace variorbe
