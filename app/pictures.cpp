// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include "app.h"

namespace variorbe {

bool loadPictureInto(App& app, const QString& imageName, const QString& file) {
    Control& image = app[imageName];
    // 15 twips make a pixel; a box is never decoded larger than it is shown.
    const QSize box(qMax(1, qRound(image.width() / 15.0)), qMax(1, qRound(image.height() / 15.0)));
    PictureLoad loaded = app.platform().loadPicture(file, box);
    if (!loaded.ok()) {
        app.platform().showError(loaded.error);
        return false;
    }
    image.setPicture(loaded.image, file);
    return true;
}

} // namespace variorbe
