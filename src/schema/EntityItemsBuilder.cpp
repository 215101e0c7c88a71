/*
 * Turns schema data that was already read into nested rows for the entity list. groups() makes the
 * four top rows and, through one shared lambda, a child row for each object; tables and indexes go
 * on to tableItem and indexItem, which nest their columns one level deeper. An absent optional at
 * any of these steps becomes absent children, so the row is a leaf, while an empty list gives a
 * row with an empty child list. Ids are built apart from the shown text, so a row can change its
 * text and keep its id.
 */
#include "EntityItemsBuilder.h"

#include "EntityItemIds.h"

using Kind = EntityType::Kind;

namespace {

// The prefixes go into the ids of the group rows and into the heads of the object rows. They
// differ so that objects of the same name in two groups can be told apart.
const QString tablePrefix = QStringLiteral("ta");
const QString indexPrefix = QStringLiteral("i");
const QString triggerPrefix = QStringLiteral("tr");
const QString viewPrefix = QStringLiteral("v");

} // namespace

EntityItemsBuilder::EntityItemsBuilder(DatabaseID database)
    : m_database(database)
    , m_tableHead(EntityItemIds::objectHead(tablePrefix, database))
    , m_indexHead(EntityItemIds::objectHead(indexPrefix, database))
    , m_triggerHead(EntityItemIds::objectHead(triggerPrefix, database))
    , m_viewHead(EntityItemIds::objectHead(viewPrefix, database))
{
}

QString EntityItemsBuilder::groupName(const QString &label, qsizetype count)
{
    // The label "TABLES" with a count of 3 gives "TABLES (3)". The label goes in first, so one
    // that held a marker such as %1 would swallow the count; the labels used here hold none.
    return QStringLiteral("%1 (%2)").arg(label).arg(count);
}

QList<EntityListItem> EntityItemsBuilder::groups(const SchemaInformation &schema, const TableInfos &tables,
                                                 const IndexColumns &indexes) const
{
    const auto group = [&](const QString &prefix, const QString &label, const auto &list, const auto &make) {
        // The id takes the prefix and the database but not the count, so the row stays the same
        // one when "TABLES (3)" becomes "TABLES (4)".
        EntityListItem item{EntityItemIds::group(prefix, m_database), label, EntityType::of(Kind::main), {}, {}};
        // An absent list leaves the bare label and a leaf; an empty one gives "TABLES (0)" with an
        // empty child list.
        if (list) {
            item.name = groupName(label, list->size());
            QList<EntityListItem> children;
            children.reserve(list->size());
            for (const auto &object : *list)
                children.append(make(object));
            item.children = std::move(children);
        }
        return item;
    };
    const auto leaf = [](const QString &head, Kind kind) {
        // The inner lambda refers to the caller's string, not to a copy, so `head` must outlive
        // it. The members passed below do; a temporary would dangle.
        return [&head, kind](const auto &object) {
            return EntityListItem{EntityItemIds::object(head, {object.name}), object.name, EntityType::of(kind), {},
                                  {}};
        };
    };

    return {
        group(tablePrefix, QStringLiteral("TABLES"), schema.tables,
              [&](const TableMeta &table) {
                  const auto found = tables.constFind(table.name);
                  return tableItem(table.name, table.type,
                                   found == tables.cend() ? std::nullopt : std::optional<TableInfo>(*found));
              }),
        group(indexPrefix, QStringLiteral("INDEXES"), schema.indexes,
              [&](const IndexMeta &index) {
                  const auto found = indexes.constFind(index.name);
                  return indexItem(index.name, found == indexes.cend()
                                                   ? std::nullopt
                                                   : std::optional<QList<IndexColumnInfo>>(*found));
              }),
        group(triggerPrefix, QStringLiteral("TRIGGERS"), schema.trigger, leaf(m_triggerHead, Kind::trigger)),
        group(viewPrefix, QStringLiteral("VIEWS"), schema.views, leaf(m_viewHead, Kind::view)),
    };
}

EntityListItem EntityItemsBuilder::tableItem(const QString &table, TableType type,
                                             const std::optional<TableInfo> &info) const
{
    EntityListItem item{EntityItemIds::object(m_tableHead, {table}), table, EntityType::table(type), {}, {}};
    if (info) {
        QList<EntityListItem> columns;
        columns.reserve(info->columns.size());
        for (const ColumnInfo &column : info->columns)
            columns.append(columnItem(table, column));
        item.children = std::move(columns);
    }
    return item;
}

EntityListItem EntityItemsBuilder::columnItem(const QString &table, const ColumnInfo &column) const
{
    const QString affinity = ColumnInfo::affinityName(column.typeAffinity);
    // The affinity stands in when no type was declared. A column id declared INTEGER that may not
    // be null reads "id   INTEGER NOT NULL".
    QString name = column.name + QStringLiteral("   ") + column.declaredType.value_or(affinity);
    if (column.isNotNull)
        name += QStringLiteral(" NOT NULL");

    EntityType type;
    // The reference is stored in the type, which takes part in comparing rows, so a column whose
    // target alone changed still counts as changed.
    if (column.references) {
        type.kind = column.isPartofPrimaryKeyConstraint ? Kind::columnPrimaryAndForeignKey : Kind::columnIsForeignKey;
        type.reference = column.references;
    } else {
        type.kind = column.isPartofPrimaryKeyConstraint ? Kind::columnPrimaryKeyPart : Kind::column;
    }
    // The id uses the bare column name, so a new declared type changes the text only; the table's
    // name in it separates equally named columns of two tables.
    return {EntityItemIds::object(m_tableHead, {table, column.name}), name, type, {},
            QStringLiteral("Type affinity: ") + affinity};
}

EntityListItem EntityItemsBuilder::indexItem(const QString &index,
                                             const std::optional<QList<IndexColumnInfo>> &columns) const
{
    EntityListItem item{EntityItemIds::object(m_indexHead, {index}), index, EntityType::of(Kind::index), {}, {}};
    if (!columns)
        return item;
    QList<EntityListItem> rows;
    rows.reserve(columns->size());
    for (const IndexColumnInfo &entry : *columns) {
        // An ascending entry without a column name at seqno 1 shows "N/A" with the down arrow, and
        // its id is made from the index name, "1" and "rowId".
        const QString name = entry.indexedColumnName.value_or(QStringLiteral("N/A")) +
                             (entry.isSortedDescending ? QStringLiteral(" \u2191") : QStringLiteral(" \u2193"));
        // Several entries may lack a column name (the rowid, expressions);
        // their rank keeps the ids apart.
        const QString last = entry.indexedColumnName.value_or(QStringLiteral("rowId"));
        rows.append({EntityItemIds::object(m_indexHead, {index, QString::number(entry.seqno), last}), name,
                     EntityType::of(Kind::column), {}, {}});
    }
    item.children = std::move(rows);
    return item;
}
