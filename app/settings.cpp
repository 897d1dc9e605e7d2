// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings.h"

#include "yesno.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTextBoundaryFinder>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace variorbe {

namespace {

// Digest of the access code given to teachers with the program.
constexpr auto kDefaultCodeDigest = "29011c4d6f76ac4d85e460df0bde3b9e728d420da293333f3c1ac6fd4ad10751";
const QString kDigestKey = QStringLiteral("acces/empreinte_sha256");

// QSettings reads an unquoted comma as a list separator: a list is put back as written.
QString text(const QSettings& store, const QString& key, const QString& fallback) {
    // The fallback serves only when the key is absent; a key present with an empty value gives an
    // empty string.
    const QVariant value = store.value(key, fallback);
    if (value.typeId() == QMetaType::QStringList) {
        // A line such as auteur_svt=Nom A, Nom B arrives as two pieces and leaves as one string
        // again.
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
    // Grapheme boundaries keep a letter together with its combining accents, which a cut by QChar
    // count could separate. The 64 extra units kept above let the finder see whether a character
    // runs across the limit.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, name);
    boundaries.setPosition(Settings::kMaxNameLength);
    // When the limit falls inside a character, that whole character is dropped, so the result may
    // be a little shorter than kMaxNameLength.
    if (!boundaries.isAtBoundary()) {
        boundaries.toPreviousBoundary();
    }
    name.truncate(qMax(qsizetype(0), boundaries.position()));
    return name;
}

// The digest as sha256sum prints it, maybe followed by its "  -" or a line end.
QString digestIn(const QString& value) {
    // The lookahead refuses a longer run of hexadecimal digits: 65 of them give no match, where a
    // plain {64} would accept the first 64.
    static const QRegularExpression leadingDigest(QStringLiteral("^\\s*([0-9A-Fa-f]{64})(?![0-9A-Fa-f])"));
    const QRegularExpressionMatch m = leadingDigest.match(value.left(256));
    // Lower case matches the form sha256Hex produces, so the two can be compared as plain strings.
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

// An [affichage] switch; a value that is not a clear yes or no leaves the default.
bool yesNoSetting(const QSettings& store, const QString& key, QStringList& warnings) {
    // An absent switch is off without a warning; only a value that is present and unclear is
    // reported.
    if (!store.contains(key)) {
        return false;
    }
    const QString value = text(store, key, QString());
    if (const std::optional<bool> answer = yesNo(value)) {
        return *answer;
    }
    // The key is split at its slash to show the line as the user wrote it: affichage/zoom would
    // read [affichage] zoom. The value is cut to 40 characters to keep the message short.
    warnings << QStringLiteral(
                    "Variorbe : réglage ignoré dans « %1 » : [%2] %3=%4 (true ou false, oui ou non, "
                    "1 ou 0 est attendu).")
                    .arg(store.fileName(), key.section(QLatin1Char('/'), 0, 0),
                         key.section(QLatin1Char('/'), 1), value.left(40));
    return false;
}

// What a settings file is, seen through a descriptor opened without waiting: a FIFO or a
// device named there never holds the start.
struct FileState {
    int error = 0; // of the opening; 0 when it was opened
    struct stat st {};
};

// Callers must test error before using st, which stays zeroed when the opening fails.
FileState look(const QString& path) {
    FileState state;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        state.error = errno;
        return state;
    }
    if (::fstat(fd, &state.st) != 0) {
        // A failed fstat is reported like a failed opening, so callers have one case to handle.
        state.error = errno;
    }
    ::close(fd);
    return state;
}

QString openingReason(int error) {
    return error == EACCES || error == EPERM ? QStringLiteral("lecture non permise")
                                             : QStringLiteral("erreur %1").arg(error);
}

// For a settings file of the school that exists but cannot be relied on. The names and display
// keep their defaults, but the digest is emptied: sha256Hex gives 64 digits for every text, so no
// code can equal it.
Settings refusingEveryCode(const QString& why) {
    Settings s = Settings::defaults();
    s.codeDigest.clear();
    s.warnings << why;
    return s;
}

} // namespace

// Hashes the UTF-8 bytes, so an accented code gives the same digest as sha256sum run on the same
// UTF-8 text without a line end.
QString sha256Hex(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

Settings Settings::defaults() {
    // The values are positional and must follow the member order of Settings. The first four are
    // all strings, so swapping two of them would still compile.
    return {QString::fromLatin1(kDefaultCodeDigest),
            QStringLiteral("Prénom Nom"),
            QStringLiteral("Prénom Nom"),
            QStringLiteral("Nom de l'établissement"),
            {},
            {}};
}

// Starts from the defaults and replaces what the store supplies, so a partial file is enough. Bad
// display values keep their default with a warning; a bad digest is treated more strictly.
Settings Settings::from(const QSettings& store) {
    Settings s = defaults();
    // An absent key keeps the built-in digest. A key that is present but malformed leaves the
    // digest empty instead of going back to the built-in one, so a typing mistake does not quietly
    // bring the default code back.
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
    s.display.fit = yesNoSetting(store, QStringLiteral("affichage/ajuster"), s.warnings);
    s.display.strongContrast = yesNoSetting(store, QStringLiteral("affichage/contraste"), s.warnings);
    s.display.fullScreen = yesNoSetting(store, QStringLiteral("affichage/plein_ecran"), s.warnings);
    const QString zoom = text(store, QStringLiteral("affichage/zoom"), QStringLiteral("100"));
    bool number = false;
    // Accepts a percent sign and spaces around the number: "150 %" becomes "150". Text such as
    // "1.5" fails toInt and leaves number false.
    const int percent = QString(zoom).remove(QLatin1Char('%')).trimmed().toInt(&number);
    // Both ends are allowed: 50 and 300 pass, 49 and 301 are ignored with a warning. An absent key
    // reads as "100" and passes silently.
    if (number && percent >= 50 && percent <= 300) {
        s.display.zoomPercent = percent;
    } else {
        s.warnings << QStringLiteral("Variorbe : réglage ignoré dans « %1 » : [affichage] zoom=%2 (un nombre "
                                     "de 50 à 300 est attendu).")
                          .arg(store.fileName(), zoom.left(40));
    }
    return s;
}

// Chooses a single source and never merges two. If the system file exists it decides alone, even
// when it is refused; the user's file is looked at only when the system file is absent.
Settings Settings::load(const QString& systemFile) {
    const FileState school = look(systemFile);
    if (school.error == ENOENT || school.error == ENOTDIR) {
        // Only the user's own file: a file named by XDG_CONFIG_DIRS is not the school's.
        const QString userFile = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                 QStringLiteral("/Variorbe/Variorbe.conf");
        const FileState own = look(userFile);
        // Fills only %1; each branch below supplies its own reason for the %2 that remains.
        const QString notRead =
            QStringLiteral("Variorbe : le fichier de réglages « %1 » n'est pas lu : %2.").arg(userFile);
        // A faulty user file costs only its own settings: the defaults stay, built-in digest
        // included, with a warning. The same fault in the system file refuses every code.
        Settings s = defaults();
        // Having neither file is an ordinary start, so it gives no warning.
        if (own.error == ENOENT || own.error == ENOTDIR) {
            return s;
        }
        if (own.error != 0) {
            s.warnings << notRead.arg(openingReason(own.error));
        } else if (!S_ISREG(own.st.st_mode)) {
            s.warnings << notRead.arg(QStringLiteral("ce n'est pas un fichier"));
        } else if (own.st.st_size > kMaxFileBytes) {
            s.warnings << QStringLiteral("Variorbe : le fichier de réglages « %1 » est trop gros (plus de %2 "
                                         "octets) ; il n'est pas lu.")
                              .arg(userFile)
                              .arg(kMaxFileBytes);
        } else {
            return from(QSettings(userFile, QSettings::IniFormat));
        }
        return s;
    }
    const QString unreadable =
        QStringLiteral("Variorbe : le fichier de réglages de l'établissement « %1 » existe mais ne peut "
                       "pas être lu (%2) ; aucun code d'accès n'est accepté.");
    // Any error other than absence means that the school's file may be there with its own code, so
    // falling back to the user's file or the built-in digest is ruled out.
    if (school.error != 0) {
        return refusingEveryCode(unreadable.arg(systemFile, openingReason(school.error)));
    }
    if (!S_ISREG(school.st.st_mode)) {
        return refusingEveryCode(unreadable.arg(systemFile, QStringLiteral("ce n'est pas un fichier")));
    }
    // A file that a pupil could write would let him choose the code.
    QStringList unsafe;
    // The reasons are gathered instead of stopping at the first, so one message lists all there is
    // to correct: a root file with mode 0666 gets both the group and the everyone reason.
    if (school.st.st_uid != 0) {
        unsafe << QStringLiteral("il n'appartient pas à root");
    }
    if ((school.st.st_mode & S_IWGRP) != 0) {
        unsafe << QStringLiteral("son groupe peut le modifier");
    }
    if ((school.st.st_mode & S_IWOTH) != 0) {
        unsafe << QStringLiteral("tout le monde peut le modifier");
    }
    if (!unsafe.isEmpty()) {
        return refusingEveryCode(
            QStringLiteral(
                "Variorbe : le fichier de réglages de l'établissement « %1 » n'est pas protégé (%2) ; "
                "aucun code d'accès n'est accepté. Il doit appartenir à root et n'être modifiable que "
                "par lui : chown root:root et chmod 0644.")
                .arg(systemFile, unsafe.join(QStringLiteral(", "))));
    }
    // Tested before QSettings is created, so an oversized file is never parsed.
    if (school.st.st_size > kMaxFileBytes) {
        return refusingEveryCode(
            unreadable.arg(systemFile, QStringLiteral("plus de %1 octets").arg(kMaxFileBytes)));
    }
    const QSettings store(systemFile, QSettings::IniFormat);
    // Without this test a file that fails to parse could look like one with no keys, and from()
    // would then keep the built-in digest.
    if (store.status() != QSettings::NoError) {
        return refusingEveryCode(unreadable.arg(systemFile, QStringLiteral("contenu illisible")));
    }
    return from(store);
}

} // namespace variorbe
