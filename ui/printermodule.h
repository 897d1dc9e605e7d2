// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../printer/printjob.h"

#include <QString>

namespace variorbe::ui {

// The print module, or why it could not be had.
struct PrinterModule {
    printer::PrintDocument print = nullptr;
    QString error; // in French, naming the file; empty when `print` is there
};

// The module file of `folder`, and that file only: never a search through the system's paths,
// where a file of that name could come from anyone.
PrinterModule loadPrinterModule(const QString& folder);

// The module beside the running executable, loaded the first time it is asked for.
const PrinterModule& printerModule();

} // namespace variorbe::ui
