#include "datatable.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace variorbe::science {

QString DataError::message() const {
    if (line > 0) {
        return QStringLiteral("Données illisibles dans le fichier « %1 », ligne %2 : %3.")
            .arg(file)
            .arg(line)
            .arg(reason);
    }
    return QStringLiteral("Données illisibles dans le fichier « %1 » : %2.").arg(file, reason);
}

DataTable parseTable(const QString& fileName, const QByteArray& content, const QString& header) {
    DataTable table;
    table.file = fileName;
    const int columns = int(header.count(QLatin1Char(',')) + 1);
    auto fail = [&](int line, const QString& reason) {
        table.rows.clear();
        table.lines.clear();
        table.error = {fileName, line, reason};
        return table;
    };
    const QList<QByteArray> lines = content.split('\n');
    bool headerSeen = false;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        QByteArray line = lines[i];
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        if (line.startsWith('#')) {
            if (headerSeen) {
                return fail(lineNumber, QStringLiteral("commentaire après l'en-tête des colonnes"));
            }
            continue;
        }
        if (line.trimmed().isEmpty()) {
            // Only the end of the file may be blank.
            for (int j = i + 1; j < lines.size(); ++j) {
                if (!lines[j].trimmed().isEmpty()) {
                    return fail(lineNumber, QStringLiteral("ligne vide"));
                }
            }
            break;
        }
        if (!headerSeen) {
            if (QString::fromUtf8(line) != header) {
                return fail(lineNumber, QStringLiteral("en-tête « %1 » attendu").arg(header));
            }
            headerSeen = true;
            continue;
        }
        const QList<QByteArray> cells = line.split(',');
        if (cells.size() != columns) {
            return fail(lineNumber,
                        QStringLiteral("%1 valeurs attendues, %2 trouvées").arg(columns).arg(cells.size()));
        }
        std::vector<double> row;
        row.reserve(std::size_t(columns));
        for (const QByteArray& cell : cells) {
            bool ok = false;
            const double v = cell.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(v)) {
                return fail(lineNumber,
                            QStringLiteral("nombre illisible « %1 »").arg(QString::fromUtf8(cell)));
            }
            row.push_back(v);
        }
        table.rows.push_back(std::move(row));
        table.lines.push_back(lineNumber);
    }
    if (!headerSeen) {
        return fail(0, QStringLiteral("en-tête « %1 » absent").arg(header));
    }
    if (table.rows.empty()) {
        return fail(0, QStringLiteral("aucune ligne de données"));
    }
    return table;
}

DataTable readTable(const QString& path, const QString& header) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DataTable table;
        table.error = {
            name, 0, file.exists() ? QStringLiteral("lecture impossible") : QStringLiteral("fichier absent")};
        return table;
    }
    return parseTable(name, file.readAll(), header);
}

} // namespace variorbe::science
