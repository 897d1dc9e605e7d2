// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/picturereader.h"
#include "app/platform.h"

#include <QDir>

#include <cstdio>

// Reads pictures from one folder; nothing here asks or quits.
class FolderPlatform : public variorbe::Platform {
  public:
    explicit FolderPlatform(QDir dir) : dir_(std::move(dir)) {}
    std::optional<QString> askText(const QString&, const QString&) override { return std::nullopt; }
    void showError(const QString& message) override { std::fprintf(stderr, "%s\n", qPrintable(message)); }
    variorbe::PictureLoad loadPicture(const QString& bareName, QSize boxPixels) override {
        return variorbe::readPicture(dir_, bareName, boxPixels);
    }
    void quit() override {}

  private:
    QDir dir_;
};
