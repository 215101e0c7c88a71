/*
 * Resolves a table name to its stored spelling through two lookups filled by the constructor,
 * exact names first and ASCII-folded keys second.
 */
#include "StoredTableNames.h"

StoredTableNames::StoredTableNames(const QStringList &tables)
{
    byFolded_.reserve(tables.size());
    exact_.reserve(tables.size());
    for (const QString &table : tables) {
        exact_.insert(table);
        const QString key = folded(table);
        // The first table wins: given "Users" and then "USERS", the key "users" keeps "Users".
        if (!byFolded_.contains(key))
            byFolded_.insert(key, table);
    }
}

QString StoredTableNames::stored(const QString &name) const
{
    if (exact_.contains(name))
        return name;
    return byFolded_.value(folded(name), name);
}

QString StoredTableNames::folded(const QString &name)
{
    QString result = name;
    for (QChar &c : result) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return result;
}
