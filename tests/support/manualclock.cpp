// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/manualclock.h"

namespace variorbe::testing {

ManualClock::ManualClock(App& app) : TimerDriver(app) {
    // Called from this body, not the base constructor, so a start() made during it reaches this
    // class's override with running_ already built.
    attach();
}

void ManualClock::start(Control& timer, int intervalMs) {
    // Starting a running timer again replaces its countdown and moves it behind others due at the
    // same time.
    running_[&timer] = {now_ + intervalMs, started_++};
}

void ManualClock::stop(Control& timer) {
    running_.erase(&timer);
}

std::int64_t ManualClock::remaining(const QString& timerName) const {
    for (const auto& [timer, countdown] : running_) {
        if (timer->name() == timerName) {
            return countdown.due - now_;
        }
    }
    return -1;
}

void ManualClock::advance(std::int64_t ms) {
    const std::int64_t end = now_ + ms;
    for (;;) {
        auto next = running_.end();
        for (auto it = running_.begin(); it != running_.end(); ++it) {
            // With timers of 1000 and 1500 ms started in that order, advance(3000) ticks at 1000,
            // 1500, 2000, then twice at 3000, the 1500 one first because its countdown began
            // earlier.
            if (it->second.due <= end &&
                (next == running_.end() || it->second.due < next->second.due ||
                 (it->second.due == next->second.due && it->second.order < next->second.order))) {
                next = it;
            }
        }
        if (next == running_.end()) {
            break;
        }
        Control& timer = *next->first;
        now_ = next->second.due;
        // The next countdown begins now; a handler that writes Interval restarts it.
        next->second = {now_ + timer.interval(), started_++};
        // Comes last because the handler may stop timers and invalidate `next`; the search then
        // starts over.
        tick(timer);
    }
    now_ = end;
}

} // namespace variorbe::testing
