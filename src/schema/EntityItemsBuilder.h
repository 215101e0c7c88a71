#pragma once

#include "EntityListItem.h"

#include "database_service/DatabaseID.h"
#include "database_service/IndexColumnInfo.h"
#include "database_service/SchemaInformation.h"
#include "database_service/TableInfo.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Makes the rows of the entity list from what the metadata service read.
// Pure: reads nothing itself.
class EntityItemsBuilder
{
public:
    // Columns per table and entries per index; a name without an entry could
    // not be read and gives a row without children.
    using TableInfos = QHash<QString, TableInfo>;
    using IndexColumns = QHash<QString, QList<IndexColumnInfo>>;

    explicit EntityItemsBuilder(DatabaseID database);

    // The four group rows TABLES, INDEXES, TRIGGERS and VIEWS.
    [[nodiscard]] QList<EntityListItem> groups(const SchemaInformation &schema, const TableInfos &tables,
                                               const IndexColumns &indexes) const;
    [[nodiscard]] EntityListItem tableItem(const QString &table, TableType type,
                                           const std::optional<TableInfo> &info) const;
    [[nodiscard]] EntityListItem indexItem(const QString &index,
                                           const std::optional<QList<IndexColumnInfo>> &columns) const;

private:
    [[nodiscard]] EntityListItem columnItem(const QString &table, const ColumnInfo &column) const;
    [[nodiscard]] static QString groupName(const QString &label, qsizetype count);

    DatabaseID m_database;
    // The beginnings of the object rows' ids, made once for all rows.
    QString m_tableHead;
    QString m_indexHead;
    QString m_triggerHead;
    QString m_viewHead;
};
