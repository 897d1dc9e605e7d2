// SPDX-License-Identifier: GPL-3.0-or-later
// Kept for the first frame, the window's thread and the painting pool's threads it starts share
// its core; given back, every thread of the program has all its cores again.
#include "ui/firstframecore.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <pthread.h>
#include <sched.h>

using namespace variorbe;

namespace {

// The cores each thread of this process may run on, by the thread's name.
QList<QPair<QByteArray, int>> threadCores() {
    QList<QPair<QByteArray, int>> cores;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(id + QStringLiteral("/comm")));
        cpu_set_t set;
        CPU_ZERO(&set);
        if (comm.open(QIODevice::ReadOnly) && sched_getaffinity(id.toInt(), sizeof set, &set) == 0) {
            cores.append({comm.readAll().trimmed(), CPU_COUNT(&set)});
        }
    }
    return cores;
}

int coresOfThisThread() {
    cpu_set_t set;
    CPU_ZERO(&set);
    pthread_getaffinity_np(pthread_self(), sizeof set, &set);
    return CPU_COUNT(&set);
}

// A fill tall enough for Qt to hand it in pieces to its pool.
void fillTall() {
    QImage image(64, 2048, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(10, 20, 30, 128));
}

} // namespace

class FirstFrameCoreTest : public QObject {
    Q_OBJECT

  private slots:
    void poolThreadsShareTheCoreThenGetAllBack();
};

void FirstFrameCoreTest::poolThreadsShareTheCoreThenGetAllBack() {
    const int all = coresOfThisThread();
    if (all < 2) {
        QSKIP("a single core: nothing is kept");
    }
    QThreadPool::globalInstance()->setMaxThreadCount(2);
    {
        const ui::FirstFrameOnOneCore kept;
        QCOMPARE(coresOfThisThread(), 1);
        fillTall();
        bool pooled = false;
        for (const auto& [name, cores] : threadCores()) {
            if (name == "Thread (pooled)") {
                pooled = true;
                QCOMPARE(cores, 1);
            }
        }
        QVERIFY2(pooled, "the fill started no thread of the pool");
    }
    QCOMPARE(coresOfThisThread(), all);
    // The pool's threads take their cores back themselves, as soon as they run.
    const auto allBack = [all] {
        const auto threads = threadCores();
        return std::all_of(threads.cbegin(), threads.cend(),
                           [all](const auto& t) { return t.second == all; });
    };
    QTRY_VERIFY(allBack());
}

QTEST_GUILESS_MAIN(FirstFrameCoreTest)
#include "tst_firstframecore.moc"
