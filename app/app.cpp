// SPDX-License-Identifier: GPL-3.0-or-later
#include "app.h"

#include "../form/layout.h"

#include <algorithm>

namespace variorbe {

App::App(Platform& platform, Settings settings)
    : platform_(platform), settings_(std::move(settings)), form_(layout::all()) {}

namespace {

const char* eventName(Event event) {
    switch (event) {
    case Event::Load:
        return "Load";
    case Event::Click:
        return "Click";
    case Event::Change:
        return "Change";
    case Event::Timer:
        return "Timer";
    }
    return "?";
}

} // namespace

App::Slot& App::slotOf(const QString& control, Event event) {
    // A control array is named by its name alone: its handlers serve every element.
    if (form_.find(control) == nullptr && form_.find(control, 0) == nullptr) {
        qFatal("App::on: the layout has no control %s (event %s)", qPrintable(control), eventName(event));
    }
    return handlers_[control][std::size_t(event)];
}

void App::on(const QString& control, Event event, Handler handler) {
    Slot& slot = slotOf(control, event);
    // A second handler would silently replace the first one.
    if (slot.handler) {
        qFatal("App::on: %s already has a handler for the event %s", qPrintable(control), eventName(event));
    }
    slot.handler = std::move(handler);
}

void App::replaceHandler(const QString& control, Event event, Handler handler) {
    slotOf(control, event).handler = std::move(handler);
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
