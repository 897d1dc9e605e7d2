// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstframecore.h"

#include "besidethread.h"

#include <QThreadPool>

#include <latch>
#include <memory>
#include <pthread.h>

namespace variorbe::ui {

FirstFrameOnOneCore::FirstFrameOnOneCore() {
    int here = -1;
    if (QThreadPool::globalInstance()->maxThreadCount() < 2 || !coresOfThisThread(allowed_, here)) {
        return;
    }
    cpu_set_t core;
    CPU_ZERO(&core);
    CPU_SET(here, &core);
    kept_ = pthread_setaffinity_np(pthread_self(), sizeof core, &core) == 0;
}

FirstFrameOnOneCore::~FirstFrameOnOneCore() {
    if (!kept_) {
        return;
    }
    pthread_setaffinity_np(pthread_self(), sizeof allowed_, &allowed_);
    // Each task holds its thread until all have started, so that every thread of the pool runs
    // one; a thread the pool starts for them takes this thread's cores, given back above.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    auto started = std::make_shared<std::latch>(threads);
    for (int i = 0; i < threads; ++i) {
        pool->start([started, allowed = allowed_] {
            pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
            started->arrive_and_wait();
        });
    }
}

} // namespace variorbe::ui
