// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "investigation.h"

#include <QStringList>

#include <vector>

namespace variorbe::investigations {

// The investigations of the "Enquêtes" menu, in the order of their folders, each folder's files
// by name; and one line for each file left out.
struct Catalogue {
    std::vector<Investigation> investigations;
    std::vector<FileError> errors;
};

// Where the investigations are read: those shipped inside the program (":/enquetes"), then
// $XDG_DATA_HOME/Variorbe/enquetes (~/.local/share when unset), then Variorbe/enquetes in each
// folder of $XDG_DATA_DIRS (/usr/local/share and /usr/share when unset).
QStringList investigationFolders();

// Reads every "*.txt" file of `folders`; a folder that does not exist holds none.
Catalogue loadCatalogue(const QStringList& folders);

} // namespace variorbe::investigations
