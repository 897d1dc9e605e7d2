// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace variorbe::ui {

// Loads a Qt translation catalogue and installs it for the whole application. The translator is a
// child of the application, so it stays alive while lookups need it; if loading or installing
// fails, it is deleted at once.
bool installQtTranslations(QCoreApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_fr"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        qWarning(
            "Traductions de Qt introuvables ou illisibles : %s ; les boîtes de dialogue standard restent "
            "en anglais.",
            qUtf8Printable(QDir(folder).filePath(QStringLiteral("qtbase_fr.qm"))));
        return false;
    }
    return true;
}

} // namespace variorbe::ui
