// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include <QDir>

namespace variorbe::investigations {

namespace {

// Finds the folders that may hold investigations and reads their text files into one catalogue.
// investigationFolders() sets the search order, and loadCatalogue() walks the list it is given in
// that order, handing each file to readInvestigation(). A file that fails adds an error and the
// reading goes on, so one bad file does not hide the others.
QString folderIn(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("Variorbe/enquetes"));
}

} // namespace

QStringList investigationFolders() {
    QStringList folders{QStringLiteral(":/enquetes")};
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative path in these variables is ignored, as the XDG base directories ask.
    if (home.isEmpty() || QDir::isRelativePath(home)) {
        home = QDir::home().filePath(QStringLiteral(".local/share"));
    }
    folders << folderIn(home);
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty()) {
        dirs = QStringLiteral("/usr/local/share/:/usr/share/");
    }
    for (const QString& d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Paths are compared as text once built, so a folder named twice, or one that repeats the
        // home folder, is listed once and its investigations are not loaded twice.
        if (!QDir::isRelativePath(d) && !folders.contains(folderIn(d))) {
            folders << folderIn(d);
        }
    }
    return folders;
}

Catalogue loadCatalogue(const QStringList& folders) {
    Catalogue c;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // Sorting by name keeps the order of the catalogue independent of the file system's own
        // listing order.
        const QStringList names = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            Parsed p = readInvestigation(dir.filePath(name));
            if (p.investigation) {
                c.investigations.push_back(std::move(*p.investigation));
            } else {
                c.errors.push_back(p.error);
            }
        }
    }
    return c;
}

} // namespace variorbe::investigations
