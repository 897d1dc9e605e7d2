// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>

#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

// Microseconds since the moment in VARIORBE_BENCH_T0 (the process's launch, microseconds since
// the epoch), or -1 without it.
inline long long sinceLaunchUs() {
    bool ok = false;
    const qint64 t0 = qEnvironmentVariable("VARIORBE_BENCH_T0").toLongLong(&ok);
    if (!ok) {
        return -1;
    }
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec * 1000000LL + ts.tv_nsec / 1000 - t0);
}

// Whether VARIORBE_BENCH_TRACE asks for the marks below; without it, they cost nothing measured.
inline bool tracing() {
    static const bool asked = qEnvironmentVariableIsSet("VARIORBE_BENCH_TRACE");
    return asked;
}

// The marks taken so far, kept in memory: printing each as it comes would slow the start it
// measures (about 15 µs a line, some sixty lines in a first frame).
inline std::vector<std::pair<long long, QByteArray>>& traceMarks() {
    static std::vector<std::pair<long long, QByteArray>> marks;
    return marks;
}

// With VARIORBE_BENCH_TRACE set, notes when `what` happened, to see where a start-up spends its
// time; printed on stderr by printTraceMarks, a line "trace_us MICROSECONDS WHAT" each.
inline void traceMark(const char* what) {
    if (tracing()) {
        traceMarks().emplace_back(sinceLaunchUs(), QByteArray(what));
    }
}

inline void printTraceMarks() {
    for (const auto& [us, what] : traceMarks()) {
        std::fprintf(stderr, "trace_us %lld %s\n", us, what.constData());
    }
    traceMarks().clear();
}

// Ends the event loop once the watched window has painted its first frame. When
// VARIORBE_BENCH_T0 holds the moment the process was launched, prints how long after it that
// frame was done, so that the time the program takes to end is not counted. When
// VARIORBE_BENCH_SMAPS names a file, copies the process's memory map there at that moment, to
// see what is resident. With VARIORBE_BENCH_TRACE, marks the start of every event delivered
// from the first paint to the end of the frame, with the object that gets it.
class QuitOnFirstPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (tracing() && started_ && !finished_) {
            const QByteArray what = QByteArray::number(int(event->type())) + ' ' +
                                    watched->metaObject()->className() + ' ' + watched->objectName().toUtf8();
            traceMark(what.constData());
        }
        if (event->type() == QEvent::Paint && !started_) {
            started_ = true;
            traceMark("first paint");
            // Queued: runs once the whole first frame is painted.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this] {
                    finished_ = true;
                    traceMark("first frame done");
                    printTraceMarks();
                    if (const long long us = sinceLaunchUs(); us >= 0) {
                        std::printf("first_frame_us %lld\n", us);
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
    bool started_ = false;
    bool finished_ = false;
};
