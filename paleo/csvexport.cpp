// SPDX-License-Identifier: GPL-3.0-or-later
#include "csvexport.h"

#include "curves.h"
#include "science/frenchtext.h"

#include <QStringList>

#include <cmath>

namespace variorbe::paleo {

namespace {

QByteArray cell(double value, int decimals) {
    QByteArray text = QByteArray::number(value, 'f', decimals);
    text.replace('.', ',');
    // -0,000000 would read as a value below zero.
    if (text.startsWith('-') && QByteArray::number(std::abs(value), 'f', decimals).toDouble() == 0) {
        text.remove(0, 1);
    }
    return text;
}

} // namespace

QByteArray exportCsv(const science::Timeline& timeline) {
    QStringList header{QStringLiteral("âge (années)")};
    for (const Curve& c : curves()) {
        header << exportHeader(c.quantity, timeline.latitude(), timeline.day());
    }
    // The byte-order mark tells a spreadsheet the file is UTF-8: without it the accents come out wrong.
    QByteArray out = "\xEF\xBB\xBF" + header.join(QLatin1Char(';')).toUtf8() + '\n';
    for (int age = 0; age <= science::kRecordsReach; age += science::Timeline::kStep) {
        out += QByteArray::number(age);
        for (const Curve& c : curves()) {
            const std::optional<double> v = timeline.valueAt(c.quantity, age);
            // The separator is written even when there is no value, otherwise the later cells
            // would slide one column left.
            out += ';' + (v ? cell(*v, c.exportDecimals) : QByteArray());
        }
        out += '\n';
    }
    return out;
}

QByteArray exportCsv(const science::PaleoData& data, int latitude, science::SeasonDay day) {
    science::Timeline timeline(data);
    timeline.setLatitude(latitude);
    timeline.setDay(day);
    return exportCsv(timeline);
}

QString exportFileName(int latitude, science::SeasonDay day) {
    // The sign becomes a letter: -65 gives "65S", and the equator is a bare "0".
    QString place = QString::number(std::abs(latitude));
    if (latitude > 0) {
        place += QLatin1Char('N');
    } else if (latitude < 0) {
        place += QLatin1Char('S');
    }
    return QStringLiteral("variorbe-700000-ans-%1-%2.csv").arg(place, science::seasonSlug(day));
}

} // namespace variorbe::paleo
