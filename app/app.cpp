// SPDX-License-Identifier: GPL-3.0-or-later
#include "app.h"

#include "../form/layout.h"

#include <algorithm>

namespace variorbe {

App::App(Platform& platform, Settings settings)
    : platform_(platform), settings_(std::move(settings)), form_(layout::all()) {}

void App::on(const QString& control, Event event, Handler handler) {
    handlers_[control][std::size_t(event)].handler = std::move(handler);
}

void App::raise(const QString& control, Event event) {
    // Handlers are all installed before the first event, so the slot stays where it is.
    const auto it = handlers_.find(control);
    if (it != handlers_.end() && (*it)[std::size_t(event)].handler) {
        Slot& slot = (*it)[std::size_t(event)];
        // A tick that falls due while its own handler waits in a modal box is dropped.
        if (slot.running) {
            return;
        }
        slot.running = true;
        slot.handler(*this);
        slot.running = false;
    }
    flush();
}

void App::flush() {
    const std::vector<Control*> changed = form_.takeChanges();
    // Observers may be added or removed while syncing; walk a copy.
    const std::vector<Observer*> observers = observers_;
    for (Observer* o : observers) {
        o->sync(changed);
    }
}

void App::addObserver(Observer* observer) {
    observers_.push_back(observer);
}

void App::removeObserver(Observer* observer) {
    std::erase(observers_, observer);
}

} // namespace variorbe
