// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTextBoundaryFinder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace variorbe {

namespace {

// Digest of the access code given to teachers with the program.
constexpr auto kDefaultCodeDigest = "29011c4d6f76ac4d85e460df0bde3b9e728d420da293333f3c1ac6fd4ad10751";
const QString kDigestKey = QStringLiteral("acces/empreinte_sha256");

// QSettings reads an unquoted comma as a list separator: a list is put back as written.
QString text(const QSettings& store, const QString& key, const QString& fallback) {
    const QVariant value = store.value(key, fallback);
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QStringLiteral(", "));
    }
    return value.toString();
}

// Cut at a character boundary, so that no accent or surrogate pair is split.
QString capped(QString name) {
    if (name.size() <= Settings::kMaxNameLength) {
        return name;
    }
    // Only the start is examined: finding boundaries costs as much as the text.
    name.truncate(Settings::kMaxNameLength + 64);
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, name);
    boundaries.setPosition(Settings::kMaxNameLength);
    if (!boundaries.isAtBoundary()) {
        boundaries.toPreviousBoundary();
    }
    name.truncate(qMax(qsizetype(0), boundaries.position()));
    return name;
}

// The digest as sha256sum prints it, maybe followed by its "  -" or a line end.
QString digestIn(const QString& value) {
    static const QRegularExpression leadingDigest(QStringLiteral("^\\s*([0-9A-Fa-f]{64})(?![0-9A-Fa-f])"));
    const QRegularExpressionMatch m = leadingDigest.match(value.left(256));
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

Settings refusingEveryCode(const QString& why) {
    Settings s = Settings::defaults();
    s.codeDigest.clear();
    s.warnings << why;
    return s;
}

} // namespace

QString sha256Hex(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

Settings Settings::defaults() {
    return {QString::fromLatin1(kDefaultCodeDigest),
            QStringLiteral("Prénom Nom"),
            QStringLiteral("Prénom Nom"),
            QStringLiteral("Nom de l'établissement"),
            {},
            {}};
}

Settings Settings::from(const QSettings& store) {
    Settings s = defaults();
    if (store.contains(kDigestKey)) {
        s.codeDigest = digestIn(text(store, kDigestKey, QString()));
        if (s.codeDigest.isEmpty()) {
            s.warnings << QStringLiteral("Variorbe : la valeur de %1 dans « %2 » n'est pas une empreinte "
                                         "SHA-256 (64 chiffres hexadécimaux) ; aucun code d'accès n'est "
                                         "accepté.")
                              .arg(kDigestKey, store.fileName());
        }
    }
    s.authorSciences = capped(text(store, QStringLiteral("credits/auteur_svt"), s.authorSciences));
    s.authorMaths = capped(text(store, QStringLiteral("credits/auteur_maths"), s.authorMaths));
    s.school = capped(text(store, QStringLiteral("credits/etablissement"), s.school));
    s.display.fit = store.value(QStringLiteral("affichage/ajuster"), false).toBool();
    s.display.strongContrast = store.value(QStringLiteral("affichage/contraste"), false).toBool();
    s.display.fullScreen = store.value(QStringLiteral("affichage/plein_ecran"), false).toBool();
    const QString zoom = text(store, QStringLiteral("affichage/zoom"), QStringLiteral("100"));
    bool number = false;
    const int percent = QString(zoom).remove(QLatin1Char('%')).trimmed().toInt(&number);
    if (number && percent >= 50 && percent <= 300) {
        s.display.zoomPercent = percent;
    } else {
        s.warnings << QStringLiteral("Variorbe : réglage ignoré dans « %1 » : [affichage] zoom=%2 (un nombre "
                                     "de 50 à 300 est attendu).")
                          .arg(store.fileName(), zoom.left(40));
    }
    return s;
}

Settings Settings::load(const QString& systemFile) {
    const int fd = ::open(QFile::encodeName(systemFile).constData(), O_RDONLY | O_CLOEXEC);
    const int openError = errno;
    if (fd < 0 && (openError == ENOENT || openError == ENOTDIR)) {
        // Only the user's own file: a file named by XDG_CONFIG_DIRS is not the school's.
        const QString userFile = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                 QStringLiteral("/Variorbe/Variorbe.conf");
        if (QFileInfo(userFile).size() > kMaxFileBytes) {
            Settings s = defaults();
            s.warnings << QStringLiteral("Variorbe : le fichier de réglages « %1 » est trop gros (plus de %2 "
                                         "octets) ; il n'est pas lu.")
                              .arg(userFile)
                              .arg(kMaxFileBytes);
            return s;
        }
        return from(QSettings(userFile, QSettings::IniFormat));
    }
    struct stat st {};
    const bool regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (fd >= 0) {
        ::close(fd);
    }
    const QString unreadable =
        QStringLiteral("Variorbe : le fichier de réglages de l'établissement « %1 » existe mais ne peut "
                       "pas être lu (%2) ; aucun code d'accès n'est accepté.");
    if (fd < 0) {
        return refusingEveryCode(
            unreadable.arg(systemFile, openError == EACCES ? QStringLiteral("lecture non permise")
                                                           : QStringLiteral("erreur %1").arg(openError)));
    }
    if (!regular) {
        return refusingEveryCode(unreadable.arg(systemFile, QStringLiteral("ce n'est pas un fichier")));
    }
    if (st.st_size > kMaxFileBytes) {
        return refusingEveryCode(
            unreadable.arg(systemFile, QStringLiteral("plus de %1 octets").arg(kMaxFileBytes)));
    }
    const QSettings school(systemFile, QSettings::IniFormat);
    if (school.status() != QSettings::NoError) {
        return refusingEveryCode(unreadable.arg(systemFile, QStringLiteral("contenu illisible")));
    }
    return from(school);
}

} // namespace variorbe
