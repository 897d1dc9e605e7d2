// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace variorbe::ui {

// The folder a save dialog opens in: the one last saved to in this session while it is still
// there, else the user's documents folder, else the home folder. Never the program's own folder,
// which an installed copy cannot write to.
QString saveFolder();
// `file` has just been saved: its folder is offered first from now on, for this session only.
void rememberSaveFolder(const QString& file);

// The choice of saveFolder() among the folders given; an empty or missing one is passed over.
QString pickSaveFolder(const QString& lastUsed, const QString& documents, const QString& home);

} // namespace variorbe::ui
