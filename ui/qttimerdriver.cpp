// SPDX-License-Identifier: GPL-3.0-or-later
#include "qttimerdriver.h"

namespace variorbe::ui {

// Gives each Timer control a QTimer of its own, made at its first start and kept when stopped,
// whose timeouts go to tick.
QtTimerDriver::QtTimerDriver(App& app) : TimerDriver(app) {
    attach();
}

QtTimerDriver::~QtTimerDriver() = default;

void QtTimerDriver::start(Control& timer, int intervalMs) {
    auto& slot = timers_[&timer];
    if (!slot) {
        slot = std::make_unique<QTimer>();
        // The default coarse timers drift by up to 5 %.
        slot->setTimerType(Qt::PreciseTimer);
        const Control* model = &timer;
        QObject::connect(slot.get(), &QTimer::timeout, [this, model] { tick(*model); });
    }
    // On a timer already running, this begins the wait afresh with the new interval.
    slot->start(intervalMs);
}

void QtTimerDriver::stop(Control& timer) {
    const auto it = timers_.find(&timer);
    if (it != timers_.end()) {
        it->second->stop();
    }
}

} // namespace variorbe::ui
