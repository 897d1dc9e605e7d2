#pragma once

#include <QString>

class QSettings;

namespace variorbe {

// Deployment data, read once at start from the settings of organisation and
// application "Variorbe" (a school may set them for all users under /etc/xdg).
struct Settings {
    QString codeDigest; // SHA-256 of the access code, hexadecimal
    QString authorSciences;
    QString authorMaths;
    QString school;

    static Settings defaults();
    static Settings from(const QSettings& store);
    static Settings load();
};

// Hexadecimal SHA-256 of the UTF-8 text.
QString sha256Hex(const QString& text);

} // namespace variorbe
