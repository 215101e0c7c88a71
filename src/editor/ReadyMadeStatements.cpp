/*
 * Quotes the names first and then fills fixed templates with them, so callers pass names raw.
 */
#include "ReadyMadeStatements.h"

#include "database_service/QuoteIdentifier.h"

namespace {

QString quoted(const QString &name)
{
    return quoteIdentifier(QStringLiteral("\""), name);
}

} // namespace

QStringList ReadyMadeStatements::forTable(const QString &table, const QStringList &columns)
{
    QStringList quotedColumns;
    quotedColumns.reserve(columns.size());
    for (const QString &column : columns)
        quotedColumns.append(quoted(column));
    // Columns a and b give ("a","b") and VALUES(_,_); an empty list leaves both pairs of
    // parentheses empty.
    const QStringList placeholders(columns.size(), QStringLiteral("_"));
    const QString name = quoted(table);
    // The three-argument arg() fills its markers in one pass, so a column named %3 stays as
    // written.
    return {
        QStringLiteral("INSERT INTO %1 (%2)\nVALUES(%3);")
            .arg(name, quotedColumns.join(u','), placeholders.join(u',')),
        QStringLiteral("SELECT * FROM %1;").arg(name),
        QStringLiteral("DROP TABLE IF EXISTS %1;").arg(name),
    };
}

QStringList ReadyMadeStatements::forView(const QString &view)
{
    const QString name = quoted(view);
    return {
        QStringLiteral("SELECT * FROM %1;").arg(name),
        QStringLiteral("DROP VIEW IF EXISTS %1;").arg(name),
    };
}
