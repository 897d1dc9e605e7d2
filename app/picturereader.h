// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picturefile.h"
#include "platform.h"

#include <QDir>

namespace variorbe {

// Reads `bareName` from `dir` at once, decoded at `boxPixels` when that is valid.
// Nothing is cached: each call reads the file again.
PictureLoad readPicture(const QDir& dir, const QString& bareName, QSize boxPixels);
// Reads and decodes the picture of a file already opened.
PictureLoad readPicture(PictureFile& file, QSize boxPixels);

} // namespace variorbe
