// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace variorbe::ui {

// Installs Qt's own French translations (qtbase_fr, from Qt's translations folder) so that the
// standard dialogs (files, printing, message boxes) read French. Without them, says so on stderr
// with the file's path and returns false: the dialogs stay in English, the program goes on.
bool installQtTranslations(QCoreApplication& app);

} // namespace variorbe::ui
