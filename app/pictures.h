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

namespace variorbe {

class App;

// Loads `file` by bare name into the Picture of the Image control `imageName`,
// decoded at the size of its box. On failure the error box names the file and
// why, the Picture stays as it was, and false is returned so that the handler
// can stop where the error arose.
bool loadPictureInto(App& app, const QString& imageName, const QString& file);

} // namespace variorbe
