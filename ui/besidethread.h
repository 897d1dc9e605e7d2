// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sched.h>

#include <thread>
#include <utility>

namespace variorbe::ui {

// The cores the calling thread may run on, and the one it runs on now; false with a single core,
// or where the system does not tell.
bool coresOfThisThread(cpu_set_t& allowed, int& here);

// Moves a thread just started off the core of the thread that started it, to any other core the
// program may use (none with a single one). Linux puts a new thread on its parent's core, where
// it waits until the parent sleeps: on a virtual machine, a helper started by the window's
// thread ran only once that thread waited for it (1,8 ms for a thread started while the window's
// thread kept working, against 0,1 ms moved).
void moveOffThisCore(std::thread& thread);

// Starts `work` on a thread of its own that runs beside the calling one.
template <typename Work> std::thread startBeside(Work&& work) {
    std::thread thread(std::forward<Work>(work));
    moveOffThisCore(thread);
    return thread;
}

} // namespace variorbe::ui
