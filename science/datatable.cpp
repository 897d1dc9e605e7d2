// SPDX-License-Identifier: GPL-3.0-or-later
#include "datatable.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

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

DataTable parseTable(const QString& fileName, const QByteArray& content, const QString& header,
                     int requiredColumns) {
    DataTable table;
    table.file = fileName;
    // The expected width comes from the header alone: two commas mean three columns.
    const int columns = int(header.count(QLatin1Char(',')) + 1);
    // Rows read before the fault are dropped, so a failed table never carries partial data.
    auto fail = [&](int line, const QString& reason) {
        table.rows.clear();
        table.lines.clear();
        table.error = {fileName, line, reason};
        return table;
    };
    // Read in place: the files are parsed while the pupil waits for the panel.
    const std::string_view text(content.constData(), std::size_t(content.size()));
    auto trimmed = [](std::string_view v) {
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) {
            v.remove_prefix(1);
        }
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) {
            v.remove_suffix(1);
        }
        return v;
    };
    bool headerSeen = false;
    int lineNumber = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        ++lineNumber;
        // A last line without a newline ends at the end of the text; pos then goes one past the
        // size, which stops the loop.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // A Windows line end must go before the header test, which compares the line exactly.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.starts_with('#')) {
            if (headerSeen) {
                return fail(lineNumber, QStringLiteral("commentaire après l'en-tête des colonnes"));
            }
            continue;
        }
        if (trimmed(line).empty()) {
            // Only the end of the file may be blank.
            if (text.find_first_not_of(" \t\r\n", std::min(pos, text.size())) != std::string_view::npos) {
                return fail(lineNumber, QStringLiteral("ligne vide"));
            }
            break;
        }
        if (!headerSeen) {
            if (QString::fromUtf8(line.data(), qsizetype(line.size())) != header) {
                return fail(lineNumber, QStringLiteral("en-tête « %1 » attendu").arg(header));
            }
            headerSeen = true;
            continue;
        }
        // Counting first lets a short or long row be reported as such, rather than as an
        // unreadable number.
        const auto cellCount = std::size_t(std::count(line.begin(), line.end(), ',') + 1);
        if (cellCount != std::size_t(columns)) {
            return fail(lineNumber,
                        QStringLiteral("%1 valeurs attendues, %2 trouvées").arg(columns).arg(cellCount));
        }
        std::vector<double> row;
        row.reserve(cellCount);
        // The test is <= so that a trailing comma still yields its last, empty cell: in "1,2," the
        // third pass starts at from = 4, the size of the line.
        for (std::size_t from = 0; from <= line.size();) {
            const std::size_t comma = std::min(line.find(',', from), line.size());
            const std::string_view cell = trimmed(line.substr(from, comma - from));
            from = comma + 1;
            // row.size() is the index of the cell being read. With requiredColumns = 4, an empty
            // fifth cell (index 4) becomes NaN while an empty fourth one falls through to the
            // error.
            if (cell.empty() && requiredColumns >= 0 && int(row.size()) >= requiredColumns) {
                row.push_back(std::numeric_limits<double>::quiet_NaN());
                continue;
            }
            double v = 0;
            // from_chars ignores the locale, so the point is always the decimal sign. It may stop
            // early, as on "12abc", and it accepts "inf" and "nan", hence the tests on the end
            // pointer and on finiteness.
            const auto [parsed, error] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
            if (cell.empty() || error != std::errc() || parsed != cell.data() + cell.size() ||
                !std::isfinite(v)) {
                return fail(lineNumber, QStringLiteral("nombre illisible « %1 »")
                                            .arg(QString::fromUtf8(cell.data(), qsizetype(cell.size()))));
            }
            row.push_back(v);
        }
        table.rows.push_back(std::move(row));
        // Pushed together with the row, so lines[i] always belongs to rows[i].
        table.lines.push_back(lineNumber);
    }
    if (!headerSeen) {
        return fail(0, QStringLiteral("en-tête « %1 » absent").arg(header));
    }
    // Code that receives a successful table may thus read its first row without a test.
    if (table.rows.empty()) {
        return fail(0, QStringLiteral("aucune ligne de données"));
    }
    return table;
}

DataTable readTable(const QString& path, const QString& header, int requiredColumns) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DataTable table;
        table.error = {
            name, 0, file.exists() ? QStringLiteral("lecture impossible") : QStringLiteral("fichier absent")};
        return table;
    }
    return parseTable(name, file.readAll(), header, requiredColumns);
}

} // namespace variorbe::science
