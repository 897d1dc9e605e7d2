// SPDX-License-Identifier: GPL-3.0-or-later
#include "besidethread.h"

#include <pthread.h>
#include <sched.h>

namespace variorbe::ui {

void moveOffThisCore(std::thread& thread) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) {
        return;
    }
    const int here = sched_getcpu();
    if (here < 0 || !CPU_ISSET(here, &allowed)) {
        return;
    }
    CPU_CLR(here, &allowed);
    // Where it cannot be moved (a cpuset forbids it), it stays where it is.
    pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
}

} // namespace variorbe::ui
