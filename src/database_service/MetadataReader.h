#pragma once

#include "DBAggregateStats.h"
#include "DBGlobalStats.h"
#include "ForeignKeySupport.h"
#include "ForeignKeyViolation.h"
#include "IndexColumnInfo.h"
#include "IndexInfo.h"
#include "ObjectDefinition.h"
#include "References.h"
#include "SchemaOutline.h"
#include "StoredTableNames.h"
#include "SchemaInformation.h"
#include "TableInfo.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class SqliteConnection;

// The schema and statistics queries of the metadata service, run
// synchronously on one connection of the "main" schema. Lives only for one
// job on the connection's worker thread. Names are bound as parameters
// (table-valued pragma functions) or quoted; failures throw SqliteError or
// DatabaseServiceError.
class MetadataReader {
public:
    explicit MetadataReader(const SqliteConnection &connection) : connection_(connection) {}

    [[nodiscard]] SchemaInformation schemaInformation(bool includeInternal) const;
    [[nodiscard]] TableInfo tableInfo(const QString &table) const;
    // "PRAGMA schema_version": changes with every change of the schema, by
    // this connection or another.
    [[nodiscard]] qint64 schemaVersion() const;

    // Every table name of the schema, SQLite's own included.
    [[nodiscard]] StoredTableNames storedTableNames() const;

    // The details of the outline for some of its tables and indexes, each
    // read with one statement prepared once for all of them; an object whose
    // details fail to read is left out.
    // The name, stored definition and root page of every table, by name.
    [[nodiscard]] QHash<QString, TableInfo> tableDefinitions() const;
    void readTables(const QStringList &tables, const QHash<QString, TableInfo> &definitions,
                    const StoredTableNames &names, SchemaOutline &outline) const;
    void readIndexes(const QStringList &indexes, SchemaOutline &outline) const;
    [[nodiscard]] QList<IndexColumnInfo> indexColumns(const QString &index) const;
    [[nodiscard]] QList<IndexInfo> indexList(const QString &table) const;
    [[nodiscard]] References references() const;
    [[nodiscard]] QList<ForeignKeyViolation> foreignKeyCheck(const QString &table) const;
    [[nodiscard]] qint64 rowCount(const QString &table) const;
    [[nodiscard]] ObjectDefinition objectDefinition(const QString &name) const;
    [[nodiscard]] QStringList pragmaList() const;
    [[nodiscard]] QMap<QString, qint64> tableSchemas() const;
    [[nodiscard]] qint64 maxPageCount() const noexcept;
    [[nodiscard]] qint64 pageCount() const noexcept;
    [[nodiscard]] ForeignKeySupport foreignKeySupport() const noexcept;
    [[nodiscard]] QList<DBAggregateStats> topObjectStats(std::optional<qint64> limit) const;
    [[nodiscard]] QList<DBAggregateStats> objectStats(const QString &table) const;
    [[nodiscard]] DBGlobalStats globalStats() const;
    [[nodiscard]] qint64 pageBytesInTrees() const;

private:
    // The integer a pragma answers, or -1 when it fails or gives none.
    [[nodiscard]] qint64 integerPragma(const char *sql, const char *what) const noexcept;
    [[nodiscard]] QStringList tableNames() const;

    // The table's primary-key columns in key order (for foreign keys that
    // name no parent column).
    [[nodiscard]] QStringList primaryKeyColumns(const QString &table) const;

    const SqliteConnection &connection_;
};
