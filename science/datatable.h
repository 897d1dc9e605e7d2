// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace variorbe::science {

// Why a data file could not be read: the file, the line (0 when the whole file is at
// fault) and the reason, in French for the error box.
struct DataError {
    QString file;
    int line = 0;
    QString reason;
    QString message() const;
};

// The numbers of a comma-separated data file: comment lines ('#', the citation) first,
// then one header line naming the columns, then one row of numbers per line.
struct DataTable {
    QString file;
    std::vector<std::vector<double>> rows;
    std::vector<int> lines; // the file's line number of each row, for errors found later
    DataError error;        // reason empty on success
    bool ok() const { return error.reason.isEmpty(); }
};

// Reads `content` (the text of `fileName`), whose header must be exactly `header`.
// Every row has one number per column; an empty cell is an error in the first
// `requiredColumns` columns (all of them when negative) and NaN in the others, for
// tables whose later columns cover only part of the rows.
DataTable parseTable(const QString& fileName, const QByteArray& content, const QString& header,
                     int requiredColumns = -1);

// Reads a whole file (a resource or a path); an unreadable file is an error on line 0.
DataTable readTable(const QString& path, const QString& header, int requiredColumns = -1);

} // namespace variorbe::science
