#include "MetadataReader.h"

#include "DatabaseLogging.h"
#include "DatabaseServiceError.h"
#include "FilePages.h"
#include "QuoteIdentifier.h"
#include "SqliteConnection.h"
#include "TableExtendedInfo.h"

#include <QHash>
#include <QUuid>

#include <sqlite3.h>

#include <string>

namespace {

// One prepared query with bound text parameters, read row by row. A failing
// step throws the connection's error for this SQL.
class Query {
public:
    Query(const SqliteConnection &connection, std::string sql)
        : connection_(connection)
        , sql_(std::move(sql))
        , statement_(connection.prepare(sql_))
    {
    }

    Query &bind(int index, const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        check(statement_.bindText(index, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
        return *this;
    }

    Query &bind(int index, qint64 value)
    {
        check(statement_.bindInt64(index, value));
        return *this;
    }

    // Back to before the first row, with the bindings cleared, for the next use.
    void reset() { statement_.reset(); }

    // Advances to the next row; false at the end.
    bool next()
    {
        if (!statement_)
            return false;
        const int rc = statement_.step();
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw connection_.lastError(rc, sql_);
    }

    [[nodiscard]] bool isNull(int column) const { return statement_.columnType(column) == SQLITE_NULL; }
    [[nodiscard]] bool isInteger(int column) const { return statement_.columnType(column) == SQLITE_INTEGER; }
    [[nodiscard]] qint64 integer(int column) const { return statement_.columnInt64(column); }
    [[nodiscard]] bool boolean(int column) const { return statement_.columnInt64(column) != 0; }

    [[nodiscard]] QString text(int column) const
    {
        const std::string_view value = statement_.columnText(column);
        return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    }

    [[nodiscard]] std::optional<QString> optionalText(int column) const
    {
        if (isNull(column))
            return std::nullopt;
        return text(column);
    }

private:
    void check(int rc) const
    {
        if (rc != SQLITE_OK)
            throw connection_.lastError(rc, sql_);
    }

    const SqliteConnection &connection_;
    std::string sql_;
    SqliteStatement statement_;
};

const QString tableSchemaNotFound = QStringLiteral("unable to resolve table schema information");

// The dbstat figures per object, largest first. %1 is an optional filter on
// the inner query, %2 the ordering; ?1 is always the row limit (-1 for all).
constexpr const char *aggregateStatsSql =
    "SELECT d.name, d.pages, d.ncell, d.payload, d.unused, d.mx_payload, d.pgsize,"
    " d.name IN ('sqlite_schema', 'sqlite_master')"
    " OR EXISTS (SELECT 1 FROM main.sqlite_schema AS s WHERE s.type = 'table' AND s.name = d.name)"
    " FROM (SELECT name, count(*) AS pages, sum(ncell) AS ncell, sum(payload) AS payload,"
    " sum(unused) AS unused, max(mx_payload) AS mx_payload, sum(pgsize) AS pgsize"
    " FROM dbstat('main') %1 GROUP BY name) AS d"
    " ORDER BY %2 LIMIT ?1";

QList<DBAggregateStats> readAggregateStats(Query &query)
{
    QList<DBAggregateStats> stats;
    while (query.next()) {
        DBAggregateStats row;
        row.id = QUuid::createUuid();
        row.name = query.text(0);
        row.totalPagesUsed = query.integer(1);
        row.ncell = query.integer(2);
        row.payload = query.integer(3);
        row.unused = query.integer(4);
        row.mxPayload = query.integer(5);
        row.pgSize = query.integer(6);
        row.isTable = query.boolean(7);
        stats.append(row);
    }
    return stats;
}

std::string aggregateStatsQuery(const char *filter, const char *order)
{
    return QString::fromLatin1(aggregateStatsSql).arg(QLatin1String(filter), QLatin1String(order)).toStdString();
}

// The entries of an index, one per row of index_xinfo.
constexpr const char *indexColumnsSql =
    "SELECT seqno, cid, name, \"desc\", coll, \"key\" FROM pragma_index_xinfo(?1, 'main')";

QList<IndexColumnInfo> readIndexColumns(Query &query, const QString &index)
{
    query.reset();
    query.bind(1, index);
    QList<IndexColumnInfo> columns;
    while (query.next()) {
        IndexColumnInfo column;
        column.seqno = query.integer(0);
        column.cid = query.integer(1);
        column.indexedColumnName = query.optionalText(2);
        column.isSortedDescending = query.boolean(3);
        column.collatingSequenceName = query.optionalText(4);
        column.isKeyColumn = query.boolean(5);
        columns.append(column);
    }
    return columns;
}

// The column and foreign-key statements of table details, prepared once for
// any number of tables.
struct TableDetailQueries {
    explicit TableDetailQueries(const SqliteConnection &connection)
        // A virtual table's hidden columns (an FTS5 table's own name column
        // and "rank") are not columns of the table; generated columns are.
        : columns(connection, "SELECT cid, name, type, \"notnull\", dflt_value, pk, hidden"
                              " FROM pragma_table_xinfo(?1, 'main') WHERE hidden <> 1")
        , keys(connection, "SELECT \"table\", \"from\", \"to\", on_update, on_delete, seq"
                           " FROM pragma_foreign_key_list(?1, 'main') ORDER BY id, seq")
        , primaryKey(connection, "SELECT name FROM pragma_table_info(?1, 'main') WHERE pk > 0 ORDER BY pk")
    {
    }

    Query columns;
    Query keys;
    Query primaryKey;
};

// An interrupted read is not one object that failed: it ends the read.
void rethrowInterruption(const SqliteError &error)
{
    if ((error.code() & 0xff) == SQLITE_INTERRUPT)
        throw error;
}

// Keeps one read of the file open across the statements of a batch. In
// autocommit mode every statement would otherwise lock the file, check it for
// changes and unlock it again, which costs more than reading one object's
// details; while a statement of the connection is part-way through, SQLite
// keeps its read transaction for the statements after it. The connection's
// transaction state is untouched, and the read ends when this goes. A read
// that cannot be held (the file locked by a writer) adds no failure of its
// own: each statement then reads, or fails, on its own as before.
class HeldRead {
public:
    explicit HeldRead(const SqliteConnection &connection)
    {
        try {
            query_.emplace(connection, "SELECT 1 FROM main.sqlite_schema");
            // An empty schema gives no row and holds nothing: there is
            // nothing to read then either.
            query_->next();
        } catch (const SqliteError &error) {
            rethrowInterruption(error);
            query_.reset();
        }
    }

private:
    std::optional<Query> query_;
};

QStringList primaryKeyColumns(Query &query, const QString &table)
{
    query.reset();
    query.bind(1, table);
    QStringList names;
    while (query.next())
        names.append(query.text(0));
    return names;
}

// Fills in the columns and foreign keys of `info`, whose name is set.
// `names` gives the stored spelling of a parent table; it is called only for
// a table that has foreign keys.
template <class Names>
void readTableDetails(TableInfo &info, TableDetailQueries &queries, const Names &names)
{
    Query &columns = queries.columns;
    columns.reset();
    columns.bind(1, info.tableName);
    while (columns.next()) {
        ColumnInfo column;
        column.cid = columns.integer(0);
        column.name = columns.text(1);
        const QString declaredType = columns.text(2);
        if (!declaredType.isEmpty())
            column.declaredType = declaredType;
        column.typeAffinity = ColumnInfo::affinityForDeclaredType(declaredType);
        column.isNotNull = columns.boolean(3);
        column.defaultValue = columns.optionalText(4);
        column.isPartofPrimaryKeyConstraint = columns.integer(5) > 0;
        column.hidden = static_cast<int>(columns.integer(6));
        info.columns.append(column);
    }

    Query &keys = queries.keys;
    keys.reset();
    keys.bind(1, info.tableName);
    while (keys.next()) {
        const QString from = StoredTableNames::folded(keys.text(1));
        for (ColumnInfo &column : info.columns) {
            if (column.references || StoredTableNames::folded(column.name) != from)
                continue;
            ColumnInfo::ForeignKey key;
            key.table = names().stored(keys.text(0));
            key.fromColumn = column.name;
            if (const auto to = keys.optionalText(2)) {
                key.toColumn = *to;
            } else {
                // "REFERENCES parent" without a column means the parent's
                // primary key, column by column.
                const QStringList primaryKey = primaryKeyColumns(queries.primaryKey, key.table);
                const qint64 seq = keys.integer(5);
                if (seq >= 0 && seq < primaryKey.size())
                    key.toColumn = primaryKey.at(seq);
            }
            key.onUpdate = keys.optionalText(3);
            key.onDelete = keys.optionalText(4);
            column.references = key;
            break;
        }
    }
}

} // namespace

QStringList MetadataReader::tableNames() const
{
    Query query(connection_, "SELECT name FROM main.sqlite_schema WHERE type = 'table' ORDER BY name");
    QStringList names;
    while (query.next())
        names.append(query.text(0));
    return names;
}

SchemaInformation MetadataReader::schemaInformation(bool includeInternal) const
{
    QHash<QString, TableType> tableTypes;
    // Only a virtual table's module names shadow tables; without a virtual
    // table every table is an ordinary one. pragma_table_list grows faster
    // than the schema (seconds at 20,000 tables), so it is asked only then.
    bool hasVirtualTables = false;
    {
        Query virtualTables(connection_, "SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND rootpage = 0"
                                         " AND sql LIKE 'CREATE VIRTUAL TABLE%' LIMIT 1");
        hasVirtualTables = virtualTables.next();
    }
    if (hasVirtualTables) {
        Query tableList(connection_, "SELECT name, type FROM pragma_table_list WHERE schema = 'main'");
        while (tableList.next()) {
            if (const auto type = tableTypeFromName(tableList.text(1)))
                tableTypes.insert(tableList.text(0), *type);
        }
    }

    // Only names that really begin with "sqlite_" are SQLite's own: in LIKE
    // an unescaped "_" would match any character and hide user tables such
    // as "sqlite1". SQLite reserves the prefix in any letter case.
    Query query(connection_, includeInternal
                                  ? "SELECT type, name FROM main.sqlite_schema ORDER BY name"
                                  : "SELECT type, name FROM main.sqlite_schema"
                                    " WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    SchemaInformation schema{QList<TableMeta>(), QList<IndexMeta>(), QList<TriggerMeta>(), QList<ViewMeta>()};
    while (query.next()) {
        const QString type = query.text(0);
        const QString name = query.text(1);
        if (type == QLatin1String("table"))
            schema.tables->append(TableMeta{name, tableTypes.value(name, TableType::table)});
        else if (type == QLatin1String("index"))
            schema.indexes->append(IndexMeta{name});
        else if (type == QLatin1String("trigger"))
            schema.trigger->append(TriggerMeta{name});
        else if (type == QLatin1String("view"))
            schema.views->append(ViewMeta{name});
        else
            qCWarning(lcDatabase, "Unexpected type: %s", qPrintable(type));
    }
    return schema;
}

QStringList MetadataReader::primaryKeyColumns(const QString &table) const
{
    Query query(connection_, "SELECT name FROM pragma_table_info(?1, 'main') WHERE pk > 0 ORDER BY pk");
    return ::primaryKeyColumns(query, table);
}

TableInfo MetadataReader::tableInfo(const QString &table) const
{
    TableInfo info;
    {
        // Table names compare without regard to ASCII case, as in SQL.
        Query query(connection_, "SELECT name, sql, rootpage FROM main.sqlite_schema"
                                  " WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
        query.bind(1, table);
        if (!query.next())
            throw DatabaseServiceError::unexpectedResult(tableSchemaNotFound);
        info.tableName = query.text(0);
        info.storedDDL = query.optionalText(1);
        info.rootPage = query.integer(2);
    }
    TableDetailQueries queries(connection_);
    std::optional<StoredTableNames> names;
    readTableDetails(info, queries, [&]() -> const StoredTableNames & {
        if (!names)
            names.emplace(tableNames());
        return *names;
    });
    return info;
}

qint64 MetadataReader::schemaVersion() const
{
    Query query(connection_, "PRAGMA main.schema_version");
    if (!query.next())
        throw DatabaseServiceError::unexpectedResult(QStringLiteral("schema_version returned no row"));
    return query.integer(0);
}

StoredTableNames MetadataReader::storedTableNames() const
{
    return StoredTableNames(tableNames());
}

QHash<QString, TableInfo> MetadataReader::tableDefinitions() const
{
    // One scan: sqlite_schema has no index on the name.
    Query query(connection_, "SELECT name, sql, rootpage FROM main.sqlite_schema WHERE type = 'table'");
    QHash<QString, TableInfo> definitions;
    while (query.next()) {
        TableInfo info;
        info.tableName = query.text(0);
        info.storedDDL = query.optionalText(1);
        info.rootPage = query.integer(2);
        definitions.insert(info.tableName, std::move(info));
    }
    return definitions;
}

void MetadataReader::readTables(const QStringList &tables, const QHash<QString, TableInfo> &definitions,
                                const StoredTableNames &names, SchemaOutline &outline) const
{
    const HeldRead held(connection_);
    TableDetailQueries queries(connection_);
    const auto stored = [&names]() -> const StoredTableNames & { return names; };
    for (const QString &table : tables) {
        const auto definition = definitions.constFind(table);
        if (definition == definitions.cend())
            continue;
        TableInfo info = *definition;
        try {
            readTableDetails(info, queries, stored);
        } catch (const SqliteError &error) {
            rethrowInterruption(error);
            qCDebug(lcDatabase).noquote() << "Unable to read the columns of a table:" << error.summary();
            continue;
        }
        outline.tables.insert(table, std::move(info));
    }
}

void MetadataReader::readIndexes(const QStringList &indexes, SchemaOutline &outline) const
{
    const HeldRead held(connection_);
    Query query(connection_, indexColumnsSql);
    for (const QString &index : indexes) {
        try {
            outline.indexes.insert(index, readIndexColumns(query, index));
        } catch (const SqliteError &error) {
            rethrowInterruption(error);
            qCDebug(lcDatabase).noquote() << "Unable to read the entries of an index:" << error.summary();
        }
    }
}

QList<IndexColumnInfo> MetadataReader::indexColumns(const QString &index) const
{
    Query query(connection_, indexColumnsSql);
    return readIndexColumns(query, index);
}


QList<IndexInfo> MetadataReader::indexList(const QString &table) const
{
    QList<IndexInfo> indexes;
    {
        Query query(connection_, "SELECT seq, name, \"unique\", origin, partial FROM pragma_index_list(?1, 'main')");
        query.bind(1, table);
        while (query.next()) {
            IndexInfo index;
            index.indexName = query.text(1);
            index.extendedInfo = IndexInfo::ExtendedInfo{query.integer(0), query.boolean(2), query.text(3),
                                                         query.boolean(4)};
            indexes.append(index);
        }
    }
    for (IndexInfo &index : indexes)
        index.columns = indexColumns(index.indexName);
    return indexes;
}

References MetadataReader::references() const
{
    struct KeyColumn {
        QString holder;
        QString parent;
        QString from;
        std::optional<QString> to;
        qint64 seq;
    };
    QList<KeyColumn> keyColumns;
    {
        Query query(connection_, "SELECT m.name, f.\"table\", f.\"from\", f.\"to\", f.seq"
                                  " FROM main.sqlite_schema AS m JOIN pragma_foreign_key_list(m.name, 'main') AS f"
                                  " WHERE m.type = 'table' ORDER BY m.name, f.id, f.seq");
        while (query.next())
            keyColumns.append({query.text(0), query.text(1), query.text(2), query.optionalText(3), query.integer(4)});
    }

    const StoredTableNames names(tableNames());
    References references;
    for (const KeyColumn &key : keyColumns) {
        const QString parent = names.stored(key.parent);
        QString parentColumn;
        if (key.to) {
            parentColumn = *key.to;
        } else {
            const QStringList primaryKey = primaryKeyColumns(parent);
            if (key.seq >= 0 && key.seq < primaryKey.size())
                parentColumn = primaryKey.at(key.seq);
        }
        const ReferenceNode node{key.holder, parent, key.from, parentColumn};
        references.forTable[parent].append(node);
        references.byOriginatingTable[key.holder].append(node);
    }
    return references;
}

QList<ForeignKeyViolation> MetadataReader::foreignKeyCheck(const QString &table) const
{
    Query query(connection_, "SELECT \"table\", rowid, parent, fkid FROM pragma_foreign_key_check(?1, 'main')");
    query.bind(1, table);
    QList<ForeignKeyViolation> violations;
    std::optional<StoredTableNames> names;
    while (query.next()) {
        if (!names)
            names.emplace(tableNames());
        ForeignKeyViolation violation;
        violation.table = query.text(0);
        if (!query.isNull(1))
            violation.rowid = query.integer(1);
        violation.parent = names->stored(query.text(2));
        violation.fkid = query.integer(3);
        violations.append(violation);
    }
    return violations;
}

qint64 MetadataReader::rowCount(const QString &table) const
{
    Query query(connection_, "SELECT count(*) FROM main." + quoteIdentifier("\"", table.toStdString()));
    if (!query.next())
        throw DatabaseServiceError::unexpectedResult(QStringLiteral("count(*) returned no row"));
    return query.integer(0);
}

ObjectDefinition MetadataReader::objectDefinition(const QString &name) const
{
    Query query(connection_, "SELECT sql, name, type FROM main.sqlite_master WHERE name = ?1");
    query.bind(1, name);
    if (!query.next())
        return ObjectDefinition{std::nullopt, name, QString()};
    return ObjectDefinition{query.optionalText(0), query.text(1), query.text(2)};
}

QStringList MetadataReader::pragmaList() const
{
    Query query(connection_, "PRAGMA pragma_list");
    QStringList names;
    while (query.next())
        names.append(query.text(0));
    return names;
}

QMap<QString, qint64> MetadataReader::tableSchemas() const
{
    QMap<QString, qint64> counts;
    for (const QString &table : tableNames()) {
        // One table that cannot be counted (a virtual table whose module is
        // missing) must not hide the counts of all the others.
        try {
            counts.insert(table, rowCount(table));
        } catch (const SqliteError &error) {
            qCWarning(lcDatabase).noquote() << "Unable to count the rows of a table:" << error.summary();
            qCDebug(lcDatabase).noquote() << "MetadataReader#tableSchemas" << error.description();
        }
    }
    return counts;
}

qint64 MetadataReader::maxPageCount() const noexcept
{
    return integerPragma("PRAGMA max_page_count", "maximum page count");
}

qint64 MetadataReader::pageCount() const noexcept
{
    return integerPragma("PRAGMA page_count", "page count");
}

qint64 MetadataReader::integerPragma(const char *sql, const char *what) const noexcept
{
    try {
        Query query(connection_, sql);
        if (query.next() && query.isInteger(0))
            return query.integer(0);
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "Reading the" << what << "failed:" << error.what();
    }
    return -1;
}

ForeignKeySupport MetadataReader::foreignKeySupport() const noexcept
{
    try {
        Query query(connection_, "PRAGMA foreign_keys");
        if (query.next() && query.isInteger(0))
            return query.integer(0) == 1 ? ForeignKeySupport::enabled : ForeignKeySupport::disabled;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "Reading the foreign key setting failed:" << error.what();
    }
    return ForeignKeySupport::notSupported;
}

QList<DBAggregateStats> MetadataReader::topObjectStats(std::optional<qint64> limit) const
{
    Query query(connection_, aggregateStatsQuery("", "d.pgsize DESC, d.name"));
    query.bind(1, limit.value_or(-1));
    return readAggregateStats(query);
}

QList<DBAggregateStats> MetadataReader::objectStats(const QString &table) const
{
    // The table's own row first, then its indexes, largest first.
    Query query(connection_,
                // One IN list, no OR: dbstat then visits only these objects' pages
                // instead of walking the whole file.
                aggregateStatsQuery("WHERE name IN (SELECT ?2 UNION ALL SELECT name FROM main.sqlite_schema"
                                    " WHERE type = 'index' AND tbl_name = ?2)",
                                    "d.name = ?2 DESC, d.pgsize DESC, d.name"));
    query.bind(1, qint64(-1)).bind(2, table);
    return readAggregateStats(query);
}

DBGlobalStats MetadataReader::globalStats() const
{
    Query query(connection_, "SELECT sum(pgsize), sum(unused), sum(payload) FROM dbstat('main')");
    if (!query.next() || query.isNull(0) || query.isNull(1) || query.isNull(2))
        throw DatabaseServiceError::unexpectedResult(QStringLiteral("Unable to retrieve global database statistics"));
    return DBGlobalStats{query.integer(0), query.integer(1), query.integer(2)};
}

qint64 MetadataReader::pageBytesInTrees() const
{
    // One statement, so the counts come from one read of the file.
    Query query(connection_, "SELECT s.page_size, n.page_count, f.freelist_count, a.auto_vacuum"
                             " FROM pragma_page_size() s, pragma_page_count() n,"
                             " pragma_freelist_count() f, pragma_auto_vacuum() a");
    if (!query.next() || !query.isInteger(0) || !query.isInteger(1) || !query.isInteger(2) || !query.isInteger(3))
        throw DatabaseServiceError::unexpectedResult(QStringLiteral("Unable to retrieve global database statistics"));
    FilePages pages;
    pages.pageSize = query.integer(0);
    pages.pageCount = query.integer(1);
    pages.freelistCount = query.integer(2);
    pages.autoVacuum = query.integer(3) != 0;
    // A negative request only reads the bytes each page reserves.
    int reserved = -1;
    if (sqlite3_file_control(connection_.raw(), "main", SQLITE_FCNTL_RESERVE_BYTES, &reserved) != SQLITE_OK
        || reserved < 0)
        reserved = 0;
    pages.usableSize = pages.pageSize - reserved;
    return pages.bytesInTrees();
}
