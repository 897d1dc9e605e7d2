// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include "app.h"

namespace variorbe {

bool loadPictureInto(App& app, const QString& imageName, const QString& file) {
    Control& image = app[imageName];
    // A box is never decoded larger than it is shown.
    const QSize box(qMax(1, qRound(image.width() / kTwipsPerPixel)),
                    qMax(1, qRound(image.height() / kTwipsPerPixel)));
    PictureLoad loaded = app.platform().loadPicture(file, box);
    if (!loaded.ok()) {
        app.platform().showError(loaded.error);
        return false;
    }
    image.setPicture(loaded.image, file);
    return true;
}

} // namespace variorbe
