/*
 * Keeps one ordered list of extensions and derives the dialog filters from it, so that both accept
 * the same files.
 */
#include "DatabaseFileTypes.h"

const QStringList &sqliteDatabaseFileTypes()
{
    // Built on the first call and kept for good, which makes returning a reference valid.
    static const QStringList types{
        QStringLiteral("sqlite"), QStringLiteral("db"),      QStringLiteral("sdb"),  QStringLiteral("db3"),
        QStringLiteral("s3db"),   QStringLiteral("sqlite3"), QStringLiteral("sl3"),  QStringLiteral("db2"),
        QStringLiteral("s2db"),   QStringLiteral("sqlite2"), QStringLiteral("sl2"),  QStringLiteral("fossil"),
        QStringLiteral("sqlar"),
    };
    return types;
}

QStringList sqliteDatabaseFileNameFilters()
{
    QStringList filters;
    for (const QString &type : sqliteDatabaseFileTypes())
        filters.append(QStringLiteral("*.") + type);
    return filters;
}
