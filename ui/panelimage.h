// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

class QDate;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace variorbe {
class Control;
class Form;
} // namespace variorbe

namespace variorbe::ui {

class View;

// The topic panel in front, or none: a shown frame of the form that is neither the
// memo, the about box nor the commentary strip.
const Control* shownPanel(const Form& form);

// A page or a slide has no use for a larger picture: at 8K and a large zoom, twice the
// window's scale would cost most of a gigabyte and seconds of a frozen window.
inline constexpr int kMaxImageSide = 4096;

// The panel with the commentary strip under it when that is shown, drawn at twice
// the window's scale on a white ground, at most kMaxImageSide pixels on its longest side.
QImage panelImage(const View& view, const Form& form, const Control& panel);

// A file name for the picture of `panel`, from its caption.
QString defaultImageName(const Control& panel);

// Writes `image` as PNG through the program's one writer (app/wholefile.h): a failure
// leaves the old file as it was. Returns the French error naming the file, or nothing.
QString savePng(const QImage& image, const QString& path);

// One page: the image as large as fits, centred, the title and the date under it.
// False when the page could not be drawn to its end.
bool printImage(QPagedPaintDevice& page, const QImage& image, const QString& title, const QDate& date);

// The page printed into the PDF file the print dialog chose (printer's output file name,
// page layout and resolution): drawn in memory, then written whole by the program's one
// writer. Returns the French error naming the file, or nothing.
QString savePdf(const QPrinter& printer, const QImage& image, const QString& title, const QDate& date);

// The commands of the "Affichage" menu: clipboard, PNG file (with its dialog) and printing.
void copyPanel(const View& view, const Form& form, QWidget* window);
void savePanel(const View& view, const Form& form, QWidget* window);
// The print dialog for `image` (special files refused), then the page: into a PDF file, written
// whole or not at all, with a French box on failure.
void printPicture(const QImage& image, const QString& docName, const QString& dialogTitle,
                  const QString& title, QWidget* window);
void printPanel(const View& view, const Form& form, QWidget* window);

} // namespace variorbe::ui
