// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "investigations/investigation.h"
#include "science/paleodata.h"
#include "science/timeline.h"

#include <QImage>
#include <QString>

class QPagedPaintDevice;

namespace variorbe {
class Platform;
}

namespace variorbe::paleo {

// The panel's curves in a step's situation, drawn off-screen for paper: the chart (with the
// analysis of periods under it when the step opens it) at `ratio` device pixels per pixel of a
// panel at 100 % (about 250 dots per inch across an A4 page), whatever the window shows.
// `timeline` is put in the situation; one serves every step of a sheet.
QImage stepPicture(science::Timeline& timeline, const investigations::Situation& situation,
                   Platform& platform, double ratio = 2);

// The worksheet of `investigation` on A4 pages: its title and introduction, then each step's question
// with its picture and room to answer. The teacher's sheet adds each expected answer and its
// explanation; the pupil's has none. False when the pages could not be drawn.
bool drawWorksheet(QPagedPaintDevice& pages, const investigations::Investigation& investigation,
                   const science::PaleoData& data, Platform& platform, bool teacher);

// "fiche-eleve-le-dernier-cycle-glaciaire.pdf", "fiche-professeur-…"
QString worksheetFileName(const investigations::Investigation& investigation, bool teacher);

} // namespace variorbe::paleo
