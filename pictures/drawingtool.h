// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QImage>

#include <functional>

namespace variorbe::pictures {

// The folder a build-time drawing tool fills.
class PictureFolder {
  public:
    // `quality` is the JPEG quality, or -1 for Qt's default.
    PictureFolder(const QDir& dir, const char* tool, int quality);

    // Writes `image` as `fileName`, in the format its ending names; a file that cannot be
    // written is reported, named, and the run ends with a failure once every picture is tried.
    void save(const QImage& image, const QString& fileName);
    bool allSaved() const { return allSaved_; }

  private:
    QDir dir_;
    const char* tool_;
    int quality_;
    bool allSaved_ = true;
};

// The whole of a drawing tool run as `tool DOSSIER`: makes the folder, then lets `draw` fill it.
// Returns the exit status: 0 when every picture is written, 1 when one is not or the folder
// cannot be made, 2 for a wrong command line.
int runDrawingTool(int& argc, char* argv[], const char* tool, int quality,
                   const std::function<void(PictureFolder&)>& draw);

} // namespace variorbe::pictures
