// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace variorbe {

// What every file the program saves (CSV, PNG, PDF) goes through. The bytes are written
// into a hidden temporary file beside the target, flushed to the disk, then renamed over it:
// a failure at any step leaves the old file as it was and no temporary file behind, and the
// temporary files of a save killed midway are removed by the next save in that folder. A
// target that exists but is not a regular file (a FIFO, a device, a folder) is refused
// before anything is opened, so nothing can block. A link is followed when it is the user's
// or root's: the file it points to is replaced, the link stays. Someone else's link is
// refused, whatever its folder.
//
// Returns the French error "`failure` « path » : reason.", the reason taken from the
// system error of the step that failed, or an empty text when the file is written.
QString writeWholeFile(const QString& path, const QByteArray& content,
                       const QString& failure = QStringLiteral("Impossible d'enregistrer le fichier"));

} // namespace variorbe
