// SPDX-License-Identifier: GPL-3.0-or-later
// The print module's two entries, looked up by name by the program that loads it.
#include "printdialog.h"

#include <type_traits>

extern "C" {

Q_DECL_EXPORT const char* variorbe_printer_build() {
    return variorbe::printer::kBuild;
}

Q_DECL_EXPORT variorbe::printer::Result variorbe_print_document(const variorbe::printer::DrawPages& draw,
                                                                const QString& docName,
                                                                const QString& dialogTitle, QWidget* window) {
    return variorbe::printer::printDocument(draw, docName, dialogTitle, window);
}
}

static_assert(std::is_same_v<decltype(&variorbe_print_document), variorbe::printer::PrintDocument>,
              "the entry the program calls through a PrintDocument");
