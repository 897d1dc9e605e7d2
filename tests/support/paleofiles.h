// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "science/paleodata.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdlib>

namespace variorbe::testing {

// The data shipped inside the program; the tests cannot go on without it.
inline const science::PaleoData& bundled() {
    const science::PaleoLoad& load = science::bundledPaleoData();
    if (!load.data) {
        qFatal("bundled data does not load");
    }
    return *load.data;
}

// One embedded data file as it is shipped, to copy or to break in a fixture folder.
inline QByteArray resource(const char* name) {
    QFile f(QStringLiteral(":/data/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) {
        qFatal("resource missing");
    }
    return f.readAll();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        qFatal("cannot write fixture");
    }
}

} // namespace variorbe::testing
