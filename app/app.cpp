#include "app.h"

#include "../form/layout.h"

#include <algorithm>

namespace variorbe {

App::App(Platform& platform, Settings settings)
    : platform_(platform), settings_(std::move(settings)), form_(layout::all()) {}

QString App::key(const QString& control, Event event) {
    return control + QLatin1Char('/') + QString::number(static_cast<int>(event));
}

void App::on(const QString& control, Event event, Handler handler) {
    handlers_.insert(key(control, event), std::move(handler));
}

bool App::handles(const QString& control, Event event) const { return handlers_.contains(key(control, event)); }

void App::raise(const QString& control, Event event) {
    const QString k = key(control, event);
    const auto it = handlers_.constFind(k);
    if (it != handlers_.constEnd()) {
        // A tick that falls due while its own handler waits in a modal box is dropped.
        if (running_.contains(k)) {
            return;
        }
        running_.insert(k);
        (*it)(*this);
        running_.remove(k);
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

void App::addObserver(Observer* observer) { observers_.push_back(observer); }

void App::removeObserver(Observer* observer) { std::erase(observers_, observer); }

} // namespace variorbe
