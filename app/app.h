// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../form/form.h"
#include "platform.h"
#include "settings.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace variorbe {

enum class Event { Load, Click, Change, Timer };

class App;
using Handler = std::function<void(App&)>;

// Something that follows the model after each event: the view, a timer driver.
class Observer {
  public:
    virtual ~Observer() = default;
    virtual void sync(const std::vector<Control*>& changed) = 0;
};

// The window object: the control tree, the module variables and the handlers.
// One event at a time: user input or a tick goes through raise(), which runs the
// handler to its end and then lets every observer catch up once.
class App {
  public:
    App(Platform& platform, Settings settings);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Form& form() { return form_; }
    Control& operator[](const QString& name) { return form_[name]; }
    Platform& platform() { return platform_; }
    const Settings& settings() const { return settings_; }

    // Module variables; an empty start counts as 0 everywhere, so 0 stands for it.
    int phase = 0;
    int mode = 0; // the case of the running animation: mode:: in animations/phase.h
    int npoints = 0;
    double angle = 0;

    // Installs the handler of (control, event). A name the layout does not hold, or a pair
    // that already has a handler, ends the program naming the control: every harness
    // installs the whole program, so each test run checks every installed name.
    void on(const QString& control, Event event, Handler handler);
    // Puts a stand-in in place of the handler of (control, event), installed or not: for
    // tests that count or pace events. The name is checked as by on().
    void replaceHandler(const QString& control, Event event, Handler handler);

    // Runs the handler of (control, event), if any, then brings the observers up to date.
    void raise(const QString& control, Event event);
    // Brings the observers up to date with what changed outside a handler (user input).
    void flush();

    void addObserver(Observer* observer);
    void removeObserver(Observer* observer);

  private:
    Platform& platform_;
    Settings settings_;
    Form form_;
    // The handlers of one control, by event; `running` while a handler is under way:
    // one cannot start again inside itself.
    struct Slot {
        Handler handler;
        bool running = false;
    };
    Slot& slotOf(const QString& control, Event event);
    QHash<QString, std::array<Slot, 4>> handlers_;
    std::vector<Observer*> observers_;
};

} // namespace variorbe
