// SPDX-License-Identifier: GPL-3.0-or-later
#include "printdialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace variorbe::printer {

std::unique_ptr<QPrintDialog> printDialog(QPrinter& printer, const QString& dialogTitle, QWidget* window) {
    auto dialog = std::make_unique<QPrintDialog>(&printer, window);
    dialog->setWindowTitle(dialogTitle);
    dialog->setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog;
}

Result printDocument(const DrawPages& draw, const QString& docName, const QString& dialogTitle,
                     QWidget* window) {
    // The dialog would offer nothing to choose from.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        return {Outcome::NoPrinter, {}};
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    if (printDialog(printer, dialogTitle, window)->exec() != QDialog::Accepted) {
        return {Outcome::Cancelled, {}};
    }
    // Qt falls back to a PDF file when no printer is left (one removed meanwhile): the page goes
    // to a printer or nowhere.
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        return {Outcome::NoPrinterChosen, {}};
    }
    return {draw(printer) ? Outcome::Printed : Outcome::NotSent, printer.printerName()};
}

} // namespace variorbe::printer
