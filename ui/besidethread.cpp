// SPDX-License-Identifier: GPL-3.0-or-later
#include "besidethread.h"

#include <pthread.h>

namespace variorbe::ui {

bool coresOfThisThread(cpu_set_t& allowed, int& here) {
    CPU_ZERO(&allowed);
    if (pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) {
        return false;
    }
    here = sched_getcpu();
    return here >= 0 && CPU_ISSET(here, &allowed);
}

void moveOffThisCore(std::thread& thread) {
    cpu_set_t allowed;
    int here = -1;
    if (!coresOfThisThread(allowed, here)) {
        return;
    }
    CPU_CLR(here, &allowed);
    // Where it cannot be moved (a cpuset forbids it), it stays where it is.
    pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
}

} // namespace variorbe::ui
