// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sched.h>

namespace variorbe::ui {

// Keeps the window's thread on its core while it lasts, from the window's show to the end of its
// first frame, and with it the threads of Qt's painting pool, which start during that frame and
// take the core of the thread that starts them. Qt hands every fill of more than 96 lines to its
// pool and waits for it: on another core, each hand-over waits for that core to wake (20 to 40 µs
// on a virtual machine, some thirty hand-overs in a first frame, more than the fills take); on the
// same core it is two switches. When it goes, the window's thread and the pool's threads get back
// every core the program may use, for large pictures and whatever comes next. Does nothing with a
// single core or a pool of a single thread, or where a cpuset forbids it.
class FirstFrameOnOneCore {
  public:
    FirstFrameOnOneCore();
    ~FirstFrameOnOneCore();
    FirstFrameOnOneCore(const FirstFrameOnOneCore&) = delete;
    FirstFrameOnOneCore& operator=(const FirstFrameOnOneCore&) = delete;

  private:
    cpu_set_t allowed_;
    bool kept_ = false;
};

} // namespace variorbe::ui
