// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTranslator>

#include <atomic>
#include <mutex>

class QCoreApplication;

namespace variorbe::ui {

// Qt's own French texts (qtbase_fr), read from their file the first time Qt asks for one rather
// than when installed: no text of Qt's is shown before the first frame, and the file's pages stay
// on disk until a dialog, a context menu or a menu's shortcut needs them. The writing direction,
// which Qt asks for as soon as a translator is installed, is answered without the file: French
// reads left to right. A file that cannot be read is said once on stderr, with its path; Qt's
// texts then stay in English.
class QtFrenchTranslator : public QTranslator {
  public:
    explicit QtFrenchTranslator(QString file, QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;
    // Whether the file has been read (or tried).
    bool fileRead() const { return read_.load(); }

  private:
    void readFile() const;

    QString file_;
    mutable std::once_flag once_;
    mutable QTranslator texts_;
    mutable std::atomic<bool> read_ = false;
};

// Installs Qt's French texts from Qt's translations folder so that the standard dialogs (files,
// printing, message boxes) read French. Without the file, says so on stderr with its path and
// returns false: the dialogs stay in English, the program goes on.
bool installQtTranslations(QCoreApplication& app);

} // namespace variorbe::ui
