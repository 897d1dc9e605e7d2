// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QPagedPaintDevice;
class QWidget;

// What the program and its print module agree on. The module holds everything that needs Qt's
// printing library, which the program loads only when a page is first printed: loaded with the
// program, it would cost every start-up its time and its memory.
namespace variorbe::printer {

// Draws a document of one or more pages on `pages` (a PDF writer or a printer), starting new pages
// itself; false when it could not be drawn to its end.
using DrawPages = std::function<bool(QPagedPaintDevice& pages)>;

// What became of a document sent to print.
enum class Outcome {
    NoPrinter,       // none installed: there was nothing to choose from
    Cancelled,       // the user closed the dialog
    NoPrinterChosen, // the dialog gave no printer (the last one was removed meanwhile)
    NotSent,         // the pages could not be drawn on the printer
    Printed,
};

struct Result {
    Outcome outcome = Outcome::Cancelled;
    QString printerName;
};

// Asks for a printer on `window` in a dialog titled `dialogTitle`, then draws the document there.
using PrintDocument = Result (*)(const DrawPages& draw, const QString& docName, const QString& dialogTitle,
                                 QWidget* window);

// The module's file, beside the program's executable, and the two names it exports.
inline constexpr char kModuleFile[] = "variorbe-printer.so";
inline constexpr char kPrintEntry[] = "variorbe_print_document";
inline constexpr char kBuildEntry[] = "variorbe_printer_build";

// The build both sides were made from: a module left by another version (the program upgraded
// while it runs) is refused rather than called with a different idea of these types.
inline constexpr char kBuild[] = "Variorbe " VARIORBE_VERSION ", Qt " QT_VERSION_STR;

} // namespace variorbe::printer
