// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../app/timerdriver.h"

#include <QTimer>

#include <memory>
#include <unordered_map>

namespace variorbe::ui {

// One precise QTimer per Timer control.
class QtTimerDriver : public TimerDriver {
  public:
    explicit QtTimerDriver(App& app);
    ~QtTimerDriver() override;

  protected:
    void start(Control& timer, int intervalMs) override;
    void stop(Control& timer) override;

  private:
    std::unordered_map<Control*, std::unique_ptr<QTimer>> timers_;
};

} // namespace variorbe::ui
