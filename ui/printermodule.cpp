// SPDX-License-Identifier: GPL-3.0-or-later
#include "printermodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace variorbe::ui {

PrinterModule loadPrinterModule(const QString& folder) {
    const QString path = QDir(folder).absoluteFilePath(QString::fromLatin1(printer::kModuleFile));
    const QString failure = QStringLiteral("Impossible d'imprimer : le module d'impression « %1 »")
                                .arg(QDir::toNativeSeparators(path));
    PrinterModule module;
    if (!QFileInfo(path).isFile()) {
        module.error = failure + QStringLiteral(" est introuvable. Réinstallez Variorbe.");
        return module;
    }
    QLibrary library(path);
    if (!library.load()) {
        module.error = failure + QStringLiteral(" n'a pas pu être chargé (%1).").arg(library.errorString());
        return module;
    }
    using Build = const char* (*)();
    const auto build = reinterpret_cast<Build>(library.resolve(printer::kBuildEntry));
    const auto print = reinterpret_cast<printer::PrintDocument>(library.resolve(printer::kPrintEntry));
    // A module of another version, left there by an update while the program runs, would be
    // called with other types than it was built for.
    if (build == nullptr || print == nullptr || qstrcmp(build(), printer::kBuild) != 0) {
        module.error = failure + QStringLiteral(" ne correspond pas à ce programme (%1). Relancez Variorbe.")
                                     .arg(build == nullptr ? QStringLiteral("version inconnue")
                                                           : QString::fromUtf8(build()));
        library.unload();
        return module;
    }
    // The library stays loaded for the rest of the run: QLibrary leaves it so when it goes.
    module.print = print;
    return module;
}

const PrinterModule& printerModule() {
    // Asked again after a failure: the file may have been put back meanwhile.
    static PrinterModule module;
    if (module.print == nullptr) {
        // The executable's real folder: a link to the program (bin/variorbe) leads there.
        module = loadPrinterModule(QCoreApplication::applicationDirPath());
    }
    return module;
}

} // namespace variorbe::ui
