#pragma once

#include "database_service/DatabaseMetadataService.h"

#include <QFuture>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class DefaultDatabaseService;

// Test helper: a real database file in a temporary folder, built from an SQL
// script, opened by a DefaultDatabaseService with the configuration of a new
// connection (read-write, defensive, foreign keys on), and its metadata
// service.
class MetadataFixture {
public:
    // A schema with a foreign-key pair (and a broken row), a self reference,
    // a reference to a primary key by table name only, indexes with a
    // descending, a collated and a partial column, a trigger, a view, an FTS5
    // table with its shadow tables, AUTOINCREMENT, tables named "sqlite1",
    // "SQLiteData" and it"s, and a table large enough to lead the statistics.
    static const char *const standardScript;

    explicit MetadataFixture(const QString &script = QString::fromLatin1(standardScript));
    ~MetadataFixture();

    [[nodiscard]] const QString &path() const { return path_; }
    [[nodiscard]] DatabaseMetadataService &metadata() { return *metadata_; }
    [[nodiscard]] DefaultDatabaseService &service() { return *service_; }
    // Runs SQL on the service's own connection.
    void exec(const QString &sql);
    // Closes the service, keeping it.
    void closeService();
    // Destroys the service.
    void dropService();

private:
    QTemporaryDir dir_;
    QString path_;
    std::shared_ptr<DefaultDatabaseService> service_;
    std::shared_ptr<DatabaseMetadataService> metadata_;
};

// The value of a finished future; rethrows what the job threw.
template <class T>
T await(QFuture<T> future)
{
    future.waitForFinished();
    return future.result();
}

// Waits for a job without a value; rethrows what it threw.
inline void await(QFuture<void> future)
{
    future.waitForFinished();
}
