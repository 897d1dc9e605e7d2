// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include <utility>

namespace variorbe::ui {

QtFrenchTranslator::QtFrenchTranslator(QString file, QObject* parent)
    : QTranslator(parent), file_(std::move(file)) {}

QString QtFrenchTranslator::translate(const char* context, const char* sourceText, const char* disambiguation,
                                      int n) const {
    // Has to stay ahead of the call_once below: Qt asks this while the translator is being
    // installed, and falling through would load the file at once.
    if (qstrcmp(context, "QGuiApplication") == 0 && qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0) {
        return QStringLiteral("LTR");
    }
    // Threads that arrive during the first load wait for it to end, so texts_ is never searched
    // half filled. A failed load counts as done too: it is not tried again, and the empty texts_
    // then finds nothing.
    std::call_once(once_, [this] { readFile(); });
    return texts_.translate(context, sourceText, disambiguation, n);
}

// The flag is tested first, so texts_ is not touched while another thread may still be loading it.
bool QtFrenchTranslator::isEmpty() const {
    // Unread, it holds the file's texts to come.
    return read_.load() && texts_.isEmpty();
}

void QtFrenchTranslator::readFile() const {
    if (!texts_.load(file_)) {
        qWarning("Traductions de Qt illisibles : %s ; les boîtes de dialogue standard restent en anglais.",
                 qUtf8Printable(QDir::toNativeSeparators(file_)));
    }
    // Set last, and after a failure as well.
    read_.store(true);
}

bool installQtTranslations(QCoreApplication& app) {
    const QString file =
        QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_fr.qm"));
    if (!QFileInfo(file).isReadable()) {
        qWarning(
            "Traductions de Qt introuvables ou illisibles : %s ; les boîtes de dialogue standard restent "
            "en anglais.",
            qUtf8Printable(QDir::toNativeSeparators(file)));
        return false;
    }
    QCoreApplication::installTranslator(new QtFrenchTranslator(file, &app));
    return true;
}

} // namespace variorbe::ui
