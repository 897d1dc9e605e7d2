// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/picturereader.h"
#include "app/platform.h"

#include <QDir>

#include <cstdio>

// Reads pictures from one folder, the one the command line names or else the build's own;
// nothing here asks or quits.
class FolderPlatform : public variorbe::Platform {
  public:
    FolderPlatform(int argc, char* argv[])
        : dir_(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VARIORBE_PICTURE_DIR)) {}
    std::optional<QString> askText(const QString&, const QString&) override { return std::nullopt; }
    void showError(const QString& message) override { std::fprintf(stderr, "%s\n", qPrintable(message)); }
    variorbe::PictureLoad loadPicture(const QString& bareName, QSize boxPixels) override {
        return variorbe::readPicture(dir_, bareName, boxPixels);
    }
    void quit() override {}
    const QDir& dir() const { return dir_; }

  private:
    QDir dir_;
};
