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
    // How the window starts ([affichage]); the menu changes them for the session only.
    struct Display {
        bool fit = false;
        int zoomPercent = 100; // 50 to 300
        bool strongContrast = false;
        bool fullScreen = false;
    } display;

    static Settings defaults();
    static Settings from(const QSettings& store);
    static Settings load();
};

// Hexadecimal SHA-256 of the UTF-8 text.
QString sha256Hex(const QString& text);

} // namespace variorbe
