// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace variorbe {

class App;

// Loads `file` by bare name into the Picture of the Image control `imageName`,
// decoded at the size of its box. On failure the error box names the file and
// why, the Picture stays as it was, and false is returned so that the handler
// can stop where the error arose.
bool loadPictureInto(App& app, const QString& imageName, const QString& file);

} // namespace variorbe
