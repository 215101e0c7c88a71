#pragma once

#include "DatabaseServiceCommon.h"
#include "DBAggregateStats.h"
#include "DBGlobalStats.h"
#include "ForeignKeySupport.h"
#include "ForeignKeyViolation.h"
#include "IndexColumnInfo.h"
#include "IndexInfo.h"
#include "ObjectDefinition.h"
#include "References.h"
#include "SchemaInformation.h"
#include "SchemaOutline.h"
#include "TableInfo.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>

// Schema, PRAGMA and size questions about one database, answered on its
// service's connection.
//
// Every query runs on the service's worker thread, after whatever the
// connection is running now, and is answered through a QFuture; the GUI thread
// never blocks on a busy connection. A future fails with DatabaseServiceError
// connectionNotAvailable when the service's connection has gone, with
// SqliteError when SQLite fails, and as described below. The statistics calls
// (topObjectStats, objectStats, globalStats) check what they need before they
// queue anything and throw at once instead.
class DatabaseMetadataService : public DatabaseServiceCommon {
public:
    // The objects of the schema, each list in ascending order of name. Without
    // `includeInternal`, SQLite's own objects (names beginning "sqlite_") are
    // left out.
    [[nodiscard]] virtual QFuture<SchemaInformation> schemaInformation(bool includeInternal) = 0;
    // The whole schema (SQLite's own objects left out) with the columns of
    // every table and the entries of every index, read in small steps that
    // let the connection's other work go first: a statement queued meanwhile
    // interrupts the step in progress, which runs again after it. A schema
    // changed between two
    // steps starts the read again. Callers asking while a read is under way
    // share it, and a finished read is answered again, without reading, for
    // as long as the schema has not changed. Fails as schemaInformation.
    [[nodiscard]] virtual QFuture<std::shared_ptr<const SchemaOutline>> schemaOutline() = 0;
    // Fails with unexpectedResult "unable to resolve table schema information"
    // when the database holds no table of that name.
    [[nodiscard]] virtual QFuture<TableInfo> tableInfo(const QString &table) = 0;
    // One entry per row of "PRAGMA index_xinfo", in its order.
    [[nodiscard]] virtual QFuture<QList<IndexColumnInfo>> indexColumns(const QString &index) = 0;
    [[nodiscard]] virtual QFuture<QList<IndexInfo>> indexList(const QString &table) = 0;
    // The foreign keys of every table.
    [[nodiscard]] virtual QFuture<References> references() = 0;
    // One violation per row of "PRAGMA foreign_key_check"; fails with SQLite's
    // error (for example on a broken foreign-key definition).
    [[nodiscard]] virtual QFuture<QList<ForeignKeyViolation>> foreignKeyCheck(const QString &table) = 0;
    [[nodiscard]] virtual QFuture<qint64> rowCount(const QString &table) = 0;
    // The sql, name and type stored for the object; the sql is absent when no
    // such object exists or it stores none.
    [[nodiscard]] virtual QFuture<ObjectDefinition> objectDefinition(const QString &name) = 0;
    // The names "PRAGMA pragma_list" gives.
    [[nodiscard]] virtual QFuture<QStringList> pragmaList() = 0;
    // The row count of every table of the schema; a table that cannot be
    // counted is left out (and logged).
    [[nodiscard]] virtual QFuture<QMap<QString, qint64>> tableSchemas() = 0;

    // The linked library's version text; always present.
    [[nodiscard]] virtual std::optional<QString> sqliteVersion() const = 0;
    // "PRAGMA max_page_count", or -1 when it fails or gives no integer.
    [[nodiscard]] virtual QFuture<qint64> maxPageCount() = 0;
    // "PRAGMA page_count" as the connection sees the file (pages still in the
    // write-ahead log included), or -1 when it fails or gives no integer.
    [[nodiscard]] virtual QFuture<qint64> pageCount() = 0;
    // "PRAGMA foreign_keys": 1 enabled, another integer disabled, anything
    // else (failure, no row, no integer) notSupported.
    [[nodiscard]] virtual QFuture<ForeignKeySupport> foreignKeySupport() = 0;

    // The statistics calls read dbstat, which may visit every page of the
    // file: like schemaOutline they let the connection's other work go first.
    // dbstat figures per table and index, largest (summed page bytes) first,
    // at most `limit` entries (all when absent).
    // Throws compiletimeOptionMissing("ENABLE_DBSTAT_VTAB is required") when
    // the library has no dbstat table, connectionNotAvailable when the
    // connection has gone.
    [[nodiscard]] virtual QFuture<QList<DBAggregateStats>> topObjectStats(std::optional<qint64> limit) = 0;
    // The dbstat figures of the table (first) and of each of its indexes
    // (largest first). Throws as topObjectStats.
    [[nodiscard]] virtual QFuture<QList<DBAggregateStats>> objectStats(const QString &table) = 0;
    // The totals over all pages; the future fails with unexpectedResult
    // "Unable to retrieve global database statistics" when none come back.
    // Throws as topObjectStats.
    [[nodiscard]] virtual QFuture<DBGlobalStats> globalStats() = 0;
    // The bytes of the pages in the file's b-trees: the page bytes of
    // globalStats, counted from the file's page counts without visiting its
    // pages. Fails as globalStats when the counts cannot be read.
    [[nodiscard]] virtual QFuture<qint64> pageBytesInTrees() = 0;
};
