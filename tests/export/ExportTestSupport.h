/*
 * Builds query results, single cells and files for the export tests. A test describes its rows as
 * RowField values, and snapshot() feeds them cell by cell into a ResultRows::Builder to get the
 * packed rows; numbers() takes the same path with generated integers. The two file helpers let a
 * test plant a file before an export and compare raw bytes afterwards.
 */
#pragma once

#include "export/QueryResultSnapshot.h"

#include "database_service/ResultRows.h"
#include "database_service/RowField.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

namespace export_test {

// A snapshot of `columns` and `rows`, packed as the service packs results.
inline QueryResultSnapshot snapshot(const QStringList &columns, const std::vector<std::vector<RowField>> &rows)
{
    // The width comes from the names alone and is not compared with the rows, so callers pass one
    // field per column in each row.
    ResultRows::Builder builder(int(columns.size()));
    for (const auto &row : rows) {
        for (const RowField &field : row) {
            switch (field.type()) {
            case RowFieldType::int_:
                builder.addInteger(field.integerValue());
                break;
            case RowFieldType::double_:
                builder.addReal(field.realValue());
                break;
            case RowFieldType::string:
                builder.addText(field.bytes().toStdString());
                break;
            case RowFieldType::blob:
                builder.addBlob(field.bytes().constData(), std::size_t(field.bytes().size()));
                break;
            case RowFieldType::null:
                builder.addNull();
                break;
            }
        }
        builder.endRow();
    }
    QueryResultSnapshot result;
    result.columnNames = columns;
    result.rows = builder.finish();
    return result;
}

inline RowField text(const char *utf8)
{
    return RowField::text(QByteArray(utf8));
}

inline RowField blob(QByteArray bytes)
{
    return RowField::blob(std::move(bytes));
}

// `count` rows of one integer column "n".
inline QueryResultSnapshot numbers(int count)
{
    // numbers(3) holds 0, 1 and 2; a count of 0 leaves the column name with no rows.
    std::vector<std::vector<RowField>> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({RowField::integer(i)});
    return snapshot({QStringLiteral("n")}, rows);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened from passing for an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace export_test
