// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

// Measures the processor time a running program takes while it idles: from a
// moment after start-up (so that start-up is not counted) for a given time,
// then prints it in milliseconds per minute and ends the event loop.
class IdleMeter {
  public:
    IdleMeter(const char* name, int warmUpMs, int measureMs) : name_(name), measureMs_(measureMs) {
        QTimer::singleShot(warmUpMs, [this] {
            start_ = cpuMs();
            QTimer::singleShot(measureMs_, [this] {
                const double used = cpuMs() - start_;
                std::printf("%s %.3f ms of processor time per minute\n", name_, used * 60000.0 / measureMs_);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        });
    }

  private:
    static double cpuMs() {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
               (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    }

    const char* name_;
    int measureMs_;
    double start_ = 0;
};

// Seconds to measure, from the first argument (20 by default).
inline int measureMsFrom(int argc, char* argv[]) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    return (seconds > 0 ? seconds : 20) * 1000;
}
