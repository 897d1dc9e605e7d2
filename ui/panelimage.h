// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../printer/printjob.h"

#include <QImage>
#include <QString>

#include <functional>

class QDate;
class QPagedPaintDevice;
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
// Says that no panel is shown yet, and how to show one.
void noPanelShown(QWidget* window);

// A page or a slide has no use for a larger picture: at 8K and a large zoom, twice the
// window's scale would cost most of a gigabyte and seconds of a frozen window.
inline constexpr int kMaxImageSide = 4096;

// The panel with the commentary strip under it when that is shown, drawn at twice
// the window's scale on a white ground, at most kMaxImageSide pixels on its longest side.
QImage panelImage(const View& view, const Form& form, const Control& panel);

// A file name for the picture of `panel`, from its caption, ending in `.suffix`.
QString defaultImageName(const Control& panel, const QString& suffix = QStringLiteral("png"));

// Writes `image` as PNG through the program's one writer (app/wholefile.h): a failure
// leaves the old file as it was. Returns the French error naming the file, or nothing.
QString savePng(const QImage& image, const QString& path);

// One page: the image as large as fits, centred, the title and the date under it.
// False when the page could not be drawn to its end.
bool printImage(QPagedPaintDevice& page, const QImage& image, const QString& title, const QDate& date);

// The page of printImage as a PDF file: A4, landscape for a picture wider than tall, drawn
// in memory, then written whole by the program's one writer. Returns the French error
// naming the file, or nothing.
QString savePdf(const QString& path, const QImage& image, const QString& title, const QDate& date);

using printer::DrawPages;

// A document of `draw` as a PDF file: A4 portrait, drawn in memory, then written whole by the
// program's one writer. Returns the French error naming the file, or nothing.
QString saveDocumentPdf(const QString& path, const QString& title, const DrawPages& draw);

// Prints the document of `draw` on the printer the user chooses in the print module's dialog;
// without any printer (the box then adds `withoutPrinter`, how to keep it in a file), or when the pages
// cannot be sent, a French box says so.
void printDocument(const DrawPages& draw, const QString& docName, const QString& dialogTitle,
                   const QString& withoutPrinter, QWidget* window);

// Where the user chose to save, offered `suggestedPath` first; empty when cancelled.
using AskSavePath = std::function<QString(const QString& suggestedPath)>;

// The program's save dialog on `window`, opened at `suggestedPath`, for the kind of file
// its suffix names: a PDF document for ".pdf", a PNG image otherwise.
QString saveFileDialog(QWidget* window, const QString& dialogTitle, const QString& suggestedPath);

// "Exporter en PDF…" for any picture: asks where (`askSavePath`, offered `suggestedPath`),
// then savePdf with today's date. Nothing when the user cancels; a French box on `window`
// says why the file could not be written.
void exportPdf(const QImage& image, const QString& title, const QString& suggestedPath,
               const AskSavePath& askSavePath, QWidget* window);

// Prints `image` on the printer the user chooses, as printDocument does, `title` and today's date
// under it; the printer's own system reports its errors. Without any printer, or when the
// page cannot be sent, a French box says so.
void printPicture(const QImage& image, const QString& docName, const QString& dialogTitle,
                  const QString& title, QWidget* window);

// The commands of the "Affichage" menu on the panel shown: clipboard, PNG file, PDF file
// and printer. The files' paths are asked through `askSavePath`.
void copyPanel(const View& view, const Form& form, QWidget* window);
void savePanel(const View& view, const Form& form, const AskSavePath& askSavePath, QWidget* window);
void exportPanel(const View& view, const Form& form, const AskSavePath& askSavePath, QWidget* window);
void printPanel(const View& view, const Form& form, QWidget* window);

} // namespace variorbe::ui
