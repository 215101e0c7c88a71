/*
 * Maps table types to their texts and back; the way back searches with the forward function, so
 * the two cannot disagree.
 */
#include "TableType.h"

QString tableTypeName(TableType type)
{
    switch (type) {
    case TableType::table:
        return QStringLiteral("table");
    case TableType::view:
        return QStringLiteral("view");
    case TableType::shadow:
        return QStringLiteral("shadow");
    case TableType::virtual_:
        return QStringLiteral("virtual");
    }
    return {};
}

std::optional<TableType> tableTypeFromName(const QString &name)
{
    for (const TableType type : {TableType::table, TableType::view, TableType::shadow, TableType::virtual_}) {
        // The comparison is case-sensitive, so "VIEW" gives no type.
        if (tableTypeName(type) == name)
            return type;
    }
    return std::nullopt;
}
