// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace variorbe::ui {

namespace {

// The session's memory, shared by every save dialog of the program (panels, periodogram, data),
// as the pupil expects of one program.
QString& lastFolder() {
    static QString folder;
    return folder;
}

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString pickSaveFolder(const QString& lastUsed, const QString& documents, const QString& home) {
    if (isFolder(lastUsed)) {
        return lastUsed;
    }
    return isFolder(documents) ? documents : home;
}

QString saveFolder() {
    return pickSaveFolder(lastFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                          QDir::homePath());
}

void rememberSaveFolder(const QString& file) {
    lastFolder() = QFileInfo(file).absolutePath();
}

} // namespace variorbe::ui
