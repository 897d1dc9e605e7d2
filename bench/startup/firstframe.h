// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>

#include <cstdio>
#include <ctime>

// Ends the event loop once the watched window has painted its first frame. When
// VARIORBE_BENCH_T0 holds the moment the process was launched (microseconds since
// the epoch), prints how long after it that frame was done, so that the time the
// program takes to end is not counted. When VARIORBE_BENCH_SMAPS names a file,
// copies the process's memory map there at that moment, to see what is resident.
class QuitOnFirstPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            // Queued: runs once the whole first frame is painted.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    bool ok = false;
                    const qint64 t0 = qEnvironmentVariable("VARIORBE_BENCH_T0").toLongLong(&ok);
                    if (ok) {
                        timespec ts{};
                        clock_gettime(CLOCK_REALTIME, &ts);
                        std::printf("first_frame_us %lld\n",
                                    static_cast<long long>(ts.tv_sec * 1000000LL + ts.tv_nsec / 1000 - t0));
                        std::fflush(stdout);
                    }
                    if (const QString smaps = qEnvironmentVariable("VARIORBE_BENCH_SMAPS");
                        !smaps.isEmpty()) {
                        QFile in(QStringLiteral("/proc/self/smaps"));
                        QFile out(smaps);
                        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) {
                            out.write(in.readAll());
                        }
                    }
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool done_ = false;
};
