// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app.h"

namespace variorbe {

// Follows the Timer controls of the model: a timer newly enabled, or whose
// interval was written, starts a countdown of Interval from now; a disabled
// one (or one with Interval 0) stops. Subclasses own the actual clocks.
class TimerDriver : public Observer {
  public:
    explicit TimerDriver(App& app);
    ~TimerDriver() override;
    TimerDriver(const TimerDriver&) = delete;
    TimerDriver& operator=(const TimerDriver&) = delete;

    void sync(const std::vector<Control*>& changed) override;

  protected:
    // Starts every timer the layout enables; call once the subclass is ready.
    void attach();
    virtual void start(Control& timer, int intervalMs) = 0;
    virtual void stop(Control& timer) = 0;
    // Delivers one tick of `timer`.
    void tick(const Control& timer);

    App& app_;

  private:
    void follow(Control& timer);
    bool attached_ = false;
};

} // namespace variorbe
