// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/timerdriver.h"

#include <cstdint>
#include <map>

namespace variorbe::testing {

// A clock that moves only when told: advance(3000) delivers, in time order,
// every tick that falls due in the next 3000 ms, and nothing else.
class ManualClock : public TimerDriver {
  public:
    explicit ManualClock(App& app);

    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }
    // Milliseconds until the timer's next tick, or -1 when it is stopped.
    std::int64_t remaining(const QString& timerName) const;

  protected:
    void start(Control& timer, int intervalMs) override;
    void stop(Control& timer) override;

  private:
    struct Countdown {
        std::int64_t due;
        std::uint64_t order; // ties tick in the order the countdowns started
    };
    std::int64_t now_ = 0;
    std::uint64_t started_ = 0;
    std::map<Control*, Countdown> running_;
};

} // namespace variorbe::testing
