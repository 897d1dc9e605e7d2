// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace variorbe {

// Deployment data, read once at start. A school sets them for all its users in
// one system file; a user's own file counts only where the school has none.
struct Settings {
    static constexpr auto kSystemFile = "/etc/xdg/Variorbe/Variorbe.conf";
    // A larger settings file is not read: parsing it would hold the start for seconds.
    static constexpr qint64 kMaxFileBytes = 65'536;
    // A credit name is cut to this many characters (UTF-16 units) when read.
    static constexpr qsizetype kMaxNameLength = 300;

    QString codeDigest; // SHA-256 of the access code, lower-case hexadecimal; empty: every code is refused
    QString authorSciences;
    QString authorMaths;
    QString school;
    QStringList warnings; // French lines for the administrator: why a setting is not used as written
    // How the window starts ([affichage]); the menu changes them for the session only.
    struct Display {
        bool fit = false;
        int zoomPercent = 100; // 50 to 300
        bool strongContrast = false;
        bool fullScreen = false;
    } display;

    static Settings defaults();
    static Settings from(const QSettings& store);
    // The school's file at `systemFile` when it exists, whatever the XDG variables
    // say: if it exists but cannot be read, is not a regular file, or could be
    // changed by others than root, every code is refused. Otherwise the user's own
    // file. Neither is waited for: a FIFO in their place is refused at once.
    static Settings load(const QString& systemFile = QString::fromLatin1(kSystemFile));
};

// Hexadecimal SHA-256 of the UTF-8 text.
QString sha256Hex(const QString& text);

} // namespace variorbe
