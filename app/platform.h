// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace variorbe {

// A picture read from a file, or the reason why it could not be.
struct PictureLoad {
    QImage image;
    QString error; // French, names the file; empty on success
    bool ok() const { return error.isEmpty(); }
};

// What the handlers ask of the platform. The Qt implementation lives in ui/;
// tests use a fake with scripted answers.
class Platform {
  public:
    virtual ~Platform() = default;
    // Modal text input; nullopt when the user cancels.
    virtual std::optional<QString> askText(const QString& title, const QString& prompt) = 0;
    // Modal error box titled with the application title.
    virtual void showError(const QString& message) = 0;
    // Reads a picture by bare name from the working directory, decoded at `boxPixels`.
    virtual PictureLoad loadPicture(const QString& bareName, QSize boxPixels);
    // Ends the program at once.
    virtual void quit() = 0;
};

} // namespace variorbe
