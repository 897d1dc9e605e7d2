// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printjob.h"

#include <memory>

class QPrintDialog;
class QPrinter;

namespace variorbe::printer {

// The print dialog of the program: printers only. A PDF file is made by "Exporter en PDF…",
// through the program's one writer, never by the dialog.
std::unique_ptr<QPrintDialog> printDialog(QPrinter& printer, const QString& dialogTitle, QWidget* window);

// The document of `draw` on the printer the user chooses in printDialog; the printer's own system
// reports its errors.
Result printDocument(const DrawPages& draw, const QString& docName, const QString& dialogTitle,
                     QWidget* window);

} // namespace variorbe::printer
