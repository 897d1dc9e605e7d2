// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <functional>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace variorbe::testing {

struct ChildResult {
    enum Status { Done, NotNobody, Failed, TimedOut } status = Failed;
    QByteArray out; // what `work` returned, when Done
};

// Runs `work` in a child process, as "nobody" when asked (root ignores file modes), and
// brings back what it returns through a pipe. A child still running after `seconds` is
// killed: a call that would block for good (a FIFO opened for writing) fails its test
// instead of holding it.
inline ChildResult runInChild(const std::function<QByteArray()>& work, bool asNobody = false,
                              int seconds = 60) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        QByteArray out = "\x01";
        if (!asNobody || geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0)) {
            out = "\x02" + work();
        }
        const ssize_t written = write(fds[1], out.constData(), std::size_t(out.size()));
        _exit(written == out.size() ? 0 : 1);
    }
    close(fds[1]);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    QByteArray got;
    bool ended = false;
    while (!ended) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long left = seconds * 1000L -
                          ((now.tv_sec - start.tv_sec) * 1000L + (now.tv_nsec - start.tv_nsec) / 1'000'000L);
        pollfd p{fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, int(left)) <= 0) {
            break;
        }
        char chunk[4096];
        const ssize_t n = read(fds[0], chunk, sizeof chunk);
        ended = n <= 0;
        if (n > 0) {
            got.append(chunk, n);
        }
    }
    close(fds[0]);
    if (!ended) {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!ended) {
        return {ChildResult::TimedOut, {}};
    }
    if (!got.startsWith('\x02')) {
        return {got.startsWith('\x01') ? ChildResult::NotNobody : ChildResult::Failed, {}};
    }
    return {ChildResult::Done, got.mid(1)};
}

} // namespace variorbe::testing
