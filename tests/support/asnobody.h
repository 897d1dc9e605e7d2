// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

namespace variorbe::testing {

// Root reads every file whatever its mode: what an unreadable file does is seen
// from a child process that has become the unprivileged user "nobody". The
// result of `work` comes back through a pipe; nullopt when the child could not
// become "nobody". Run as another user, `work` runs here as it is.
inline std::optional<QByteArray> runAsNobody(const std::function<QByteArray()>& work) {
    if (geteuid() != 0) {
        return work();
    }
    int fds[2];
    if (pipe(fds) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        QByteArray out = "\x01";
        if (setgid(65534) == 0 && setuid(65534) == 0) {
            out = "\x02" + work();
        }
        const ssize_t written = write(fds[1], out.constData(), std::size_t(out.size()));
        _exit(written == out.size() ? 0 : 1);
    }
    close(fds[1]);
    QByteArray got;
    char chunk[512];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) {
        got.append(chunk, n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got.startsWith('\x02')) {
        return std::nullopt;
    }
    return got.mid(1);
}

} // namespace variorbe::testing
