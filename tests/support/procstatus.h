// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>

namespace variorbe::testing {

// A memory figure of this process from /proc/self/status, in KiB ("VmRSS" resident now,
// "VmHWM" its high-water mark); -1 where the system does not give it.
inline qint64 statusKiB(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray key = field + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(key.size()).trimmed().split(' ').front().toLongLong();
        }
    }
    return -1;
}

} // namespace variorbe::testing
