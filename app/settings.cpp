#include "settings.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QSettings>

namespace variorbe {

namespace {
// Digest of the access code given to teachers with the program.
constexpr auto kDefaultCodeDigest = "29011c4d6f76ac4d85e460df0bde3b9e728d420da293333f3c1ac6fd4ad10751";
} // namespace

QString sha256Hex(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

Settings Settings::defaults() {
    return {QString::fromLatin1(kDefaultCodeDigest),
            QStringLiteral("Prénom Nom"),
            QStringLiteral("Prénom Nom"),
            QStringLiteral("Nom de l'établissement"),
            {}};
}

Settings Settings::from(const QSettings& store) {
    const Settings d = defaults();
    Settings::Display display;
    display.fit = store.value(QStringLiteral("affichage/ajuster"), false).toBool();
    display.strongContrast = store.value(QStringLiteral("affichage/contraste"), false).toBool();
    display.fullScreen = store.value(QStringLiteral("affichage/plein_ecran"), false).toBool();
    const QVariant zoom = store.value(QStringLiteral("affichage/zoom"), 100);
    bool number = false;
    const int percent = zoom.toString().trimmed().remove(QLatin1Char('%')).trimmed().toInt(&number);
    if (number && percent >= 50 && percent <= 300) {
        display.zoomPercent = percent;
    } else {
        qWarning().noquote()
            << QStringLiteral(
                   "Réglage ignoré dans %1 : [affichage] zoom=%2 (un nombre de 50 à 300 est attendu).")
                   .arg(store.fileName(), zoom.toString());
    }
    return {
        store.value(QStringLiteral("acces/empreinte_sha256"), d.codeDigest).toString().trimmed().toLower(),
        store.value(QStringLiteral("credits/auteur_svt"), d.authorSciences).toString(),
        store.value(QStringLiteral("credits/auteur_maths"), d.authorMaths).toString(),
        store.value(QStringLiteral("credits/etablissement"), d.school).toString(), display};
}

Settings Settings::load() {
    const QSettings store(QStringLiteral("Variorbe"), QStringLiteral("Variorbe"));
    return from(store);
}

} // namespace variorbe
