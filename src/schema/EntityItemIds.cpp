#include "EntityItemIds.h"

QString EntityItemIds::group(const QString &prefix, const DatabaseID &database)
{
    return QStringList{prefix, database.uuidString()}.join(separator);
}

QString EntityItemIds::objectHead(const QString &prefix, const DatabaseID &database)
{
    // The object rows carry the identity in a form distinct from the group
    // rows' bare UUID.
    return prefix + separator + QStringLiteral("DatabaseID(%1)").arg(database.uuidString());
}

QString EntityItemIds::object(const QString &head, std::initializer_list<QStringView> names)
{
    qsizetype size = head.size();
    for (const QStringView name : names)
        size += 1 + name.size();
    QString id;
    id.reserve(size);
    id += head;
    for (const QStringView name : names) {
        id += separator;
        id += name;
    }
    return id;
}
