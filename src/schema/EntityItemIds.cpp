#include "EntityItemIds.h"

QString EntityItemIds::group(const QString &prefix, const DatabaseID &database)
{
    return QStringList{prefix, database.uuidString()}.join(separator);
}

QString EntityItemIds::object(const QString &prefix, const DatabaseID &database, const QStringList &names)
{
    // The object rows carry the identity in a form distinct from the group
    // rows' bare UUID.
    QStringList parts{prefix, QStringLiteral("DatabaseID(%1)").arg(database.uuidString())};
    parts += names;
    return parts.join(separator);
}
