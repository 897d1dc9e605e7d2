// SPDX-License-Identifier: GPL-3.0-or-later
#include "icecomparison.h"

#include "curves.h"
#include "science/frenchtext.h"

#include <QStringList>

#include <algorithm>

namespace variorbe::paleo {

namespace {

using science::Quantity;

// More ice: a higher δ¹⁸O, a lower sea, a colder Antarctica.
double iceSign(Quantity record) {
    // Multiplying a record by this sign makes larger numbers mean more ice: a sea level of -120 m
    // becomes +120. A model that follows the record then gets a positive r whichever record is
    // chosen.
    return record == Quantity::Benthic ? 1 : -1;
}

// "le δ¹⁸O", named as a pupil reads the sentence.
QString recordName(Quantity record) {
    switch (record) {
    case Quantity::Benthic:
        return QStringLiteral("le δ¹⁸O benthique");
    case Quantity::SeaLevel:
        return QStringLiteral("le niveau de la mer");
    default:
        return QStringLiteral("la température en Antarctique");
    }
}

} // namespace

const std::vector<Quantity>& iceRecords() {
    static const std::vector<Quantity> records = {Quantity::Benthic, Quantity::SeaLevel,
                                                  Quantity::Temperature};
    return records;
}

// Only curves drawn as Trace::Record are tested for their data. The temperature is drawn as
// Trace::Climate and so is kept in every case, which means the list is never empty.
std::vector<Quantity> readableIceRecords(const science::PaleoData& data) {
    std::vector<Quantity> readable;
    for (Quantity q : iceRecords()) {
        if (curve(q).trace != Trace::Record || science::recordOf(data, q) != nullptr) {
            readable.push_back(q);
        }
    }
    return readable;
}

IceComparison compareIce(const science::Timeline& timeline, Quantity model, Quantity record, int newest,
                         int oldest) {
    IceComparison c;
    std::vector<double> ice;
    std::vector<double> measured;
    // The two ends may come in either order. Both are included when the window's length is a
    // multiple of the step.
    for (int age = std::min(newest, oldest); age <= std::max(newest, oldest);
         age += science::Timeline::kStep) {
        const std::optional<double> m = timeline.valueAt(model, age);
        const std::optional<double> v = timeline.valueAt(record, age);
        // A year counts only if both series have a value, so the two vectors stay paired index by
        // index, and c.newest and c.oldest give the span really compared.
        if (!m || !v) {
            continue;
        }
        if (ice.empty()) {
            c.newest = age;
        }
        c.oldest = age;
        ice.push_back(*m);
        measured.push_back(iceSign(record) * *v);
    }
    c.count = int(ice.size());
    const std::vector<double>& melts = timeline.run(model).deglaciations;
    for (int i = 0; i < int(std::size(science::kTerminations)); ++i) {
        const int t = science::kTerminations[i];
        if (std::any_of(melts.begin(), melts.end(),
                        [t](double age) { return age >= t - 8000 && age <= t + 12000; })) {
            c.found.push_back(i);
        }
    }
    const QString modelName = rowText(curve(model).readoutName);
    // A correlation needs at least two pairs; below that r keeps its 0 and the texts say there is
    // nothing to compare.
    if (c.count < 2) {
        c.text = QStringLiteral("%1 et %2 n'ont pas de valeurs communes entre A et B.")
                     .arg(modelName, recordName(record));
        c.note = QStringLiteral("pas de valeurs communes avec %1 entre A et B").arg(recordName(record));
        return c;
    }
    c.r = science::correlation(ice, measured);
    QStringList names;
    for (int i : c.found) {
        names << QString::fromLatin1(science::kTerminationNames[i]);
    }
    // The first arg() fills %1 to %6 in one pass; the count then takes %7, the lowest marker left.
    c.text = QStringLiteral("%1 : corrélation avec %2, r = %3 (de %4 à %5 ans avant aujourd'hui). Fontes du "
                            "modèle aux terminaisons : %6 (%7 sur 8).")
                 .arg(modelName, recordName(record), science::frenchNumber(c.r, 2),
                      science::frenchNumber(c.newest, 0), science::frenchNumber(c.oldest, 0),
                      names.isEmpty() ? QStringLiteral("aucune") : names.join(QStringLiteral(", ")))
                 .arg(c.found.size());
    c.note = QStringLiteral("r = %1 avec %2, %3 terminaisons sur 8 ; plus de glace vers le bas")
                 .arg(science::frenchNumber(c.r, 2), recordName(record))
                 .arg(c.found.size());
    return c;
}

} // namespace variorbe::paleo
