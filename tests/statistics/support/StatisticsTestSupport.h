#pragma once

#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseMetadataService.h"
#include "database_service/DatabaseService.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"
#include "statistics/StatisticsWindowHost.h"

#include "common/SettingsSandbox.h"
#include "common/TestApplication.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocale>
#include <QPromise>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <deque>
#include <functional>
#include <memory>

namespace statistics_test {

inline void ensureApplication()
{
    test_support::ensureApplication<QApplication>("statistics-tests");
}

using test_support::drainEvents;
using test_support::waitFor;

// The statistics windows on screen.
inline QList<QWidget *> statisticsWindows()
{
    QList<QWidget *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(StatisticsWindowHost::frameAutosaveName) && widget->isVisible())
            found.append(widget);
    return found;
}

// A test that opens windows: the application is made once, and every
// top-level window is closed after each test.
class WindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    void TearDown() override
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            widget->close();
        drainEvents();
    }
};

// Numbers are formatted as in an English locale for the test's lifetime.
class EnglishLocale
{
public:
    EnglishLocale()
        : m_previous(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~EnglishLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

// Settings kept in a temporary folder, never the user's.
using IsolatedSettings = test_support::SettingsSandbox;

// Runs `sql` on the file at `path` (made when missing) with a plain connection.
inline void runSql(const QString &path, const QString &sql)
{
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    // The service's worker may be reading the file just now.
    sqlite3_busy_timeout(db.get(), 5000);
    char *error = nullptr;
    const int code = sqlite3_exec(db.get(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString message = error ? QString::fromUtf8(error) : QString();
    sqlite3_free(error);
    ASSERT_EQ(code, SQLITE_OK) << message.toStdString();
}

// The single integer `sql` gives on the file at `path`.
inline qint64 queryInteger(const QString &path, const char *sql)
{
    sqlite3 *raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr);
    qint64 value = -1;
    if (sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

// `count` tables "t<i>" of `rows` rows each, table i with i * `rows` rows
// when `growing`, and an index on each of the first `indexes` tables.
inline QString tablesSql(int count, int rows, int indexes = 0, bool growing = true)
{
    QString sql = QStringLiteral("BEGIN;");
    for (int i = 1; i <= count; ++i) {
        sql += QStringLiteral("CREATE TABLE t%1(id INTEGER PRIMARY KEY, a TEXT);"
                              "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %2)"
                              " INSERT INTO t%1(a) SELECT printf('%.300c', 'v') FROM n;")
                   .arg(i)
                   .arg(growing ? i * rows : rows);
        if (i <= indexes)
            sql += QStringLiteral("CREATE INDEX t%1_a ON t%1(a);").arg(i);
    }
    return sql + QStringLiteral("COMMIT;");
}

// A database file in a temporary folder, its project entry and a registry
// that opens it.
struct TestDatabase
{
    explicit TestDatabase(const QString &sql, const QString &fileName = QStringLiteral("test.sqlite"),
                          const QString &name = QStringLiteral("Sales"))
        : path(dir.filePath(fileName))
    {
        QDir().mkpath(QFileInfo(path).path());
        runSql(path, sql);
        auto context = std::make_shared<DatabaseContext>(QUrl::fromLocalFile(path), name, DatabaseID::create(),
                                                         ConnectionConfiguration{},
                                                         DatabaseConfiguration::defaultConfiguration(),
                                                         FileMode::requiresSecurityScope);
        database = std::make_shared<Database>(context);
        registry = std::make_shared<DatabaseServiceRegistry>();
    }
    ~TestDatabase()
    {
        registry->close();
        // Closing posts "DatabaseServiceRemoved" naming the service by its
        // address; delivered now, it cannot reach the next test's registry,
        // whose service may be made at the same address.
        drainEvents();
    }

    [[nodiscard]] DatabaseID id() const { return database->databaseContext()->id(); }
    [[nodiscard]] std::shared_ptr<DatabaseService> service() const
    {
        return registry->service(*database->databaseContext());
    }
    [[nodiscard]] std::shared_ptr<DatabaseMetadataService> metadata() const
    {
        const auto found = service();
        return found ? found->metadata() : nullptr;
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<Database> database;
    std::shared_ptr<DatabaseServiceRegistry> registry;
};

// A real metadata service with a hand on its statistics calls: a test can
// make them throw as a library without dbstat does, or hold the answer of a
// call back until it lets it go. Everything else passes straight through.
class ControlledMetadataService : public DatabaseMetadataService
{
public:
    explicit ControlledMetadataService(std::shared_ptr<DatabaseMetadataService> real)
        : m_real(std::move(real))
    {
    }

    bool withoutDbstat = false;
    // The answers a full load reads are all in before they are returned.
    bool answerBeforeReturning = false;
    // The next topObjectStats answers wait until release().
    bool holdTopObjectStats = false;
    int topObjectStatsCalls = 0;
    QList<std::optional<qint64>> topObjectStatsLimits;

    // Hands the held answers over, oldest first.
    void release()
    {
        while (!m_held.empty()) {
            auto held = m_held.front();
            m_held.pop_front();
            held();
        }
    }

    [[nodiscard]] DatabaseID id() const override { return m_real->id(); }
    [[nodiscard]] std::variant<bool, DatabaseServiceError> isReadOnly() const override { return m_real->isReadOnly(); }
    QFuture<SchemaInformation> schemaInformation(bool includeInternal) override
    {
        return answered(m_real->schemaInformation(includeInternal));
    }
    QFuture<std::shared_ptr<const SchemaOutline>> schemaOutline() override { return m_real->schemaOutline(); }
    QFuture<TableInfo> tableInfo(const QString &table) override { return m_real->tableInfo(table); }
    QFuture<QList<IndexColumnInfo>> indexColumns(const QString &index) override { return m_real->indexColumns(index); }
    QFuture<QList<IndexInfo>> indexList(const QString &table) override { return m_real->indexList(table); }
    QFuture<References> references() override { return m_real->references(); }
    QFuture<QList<ForeignKeyViolation>> foreignKeyCheck(const QString &table) override
    {
        return m_real->foreignKeyCheck(table);
    }
    QFuture<qint64> rowCount(const QString &table) override { return m_real->rowCount(table); }
    QFuture<ObjectDefinition> objectDefinition(const QString &name) override { return m_real->objectDefinition(name); }
    QFuture<QStringList> pragmaList() override { return m_real->pragmaList(); }
    QFuture<QMap<QString, qint64>> tableSchemas() override { return answered(m_real->tableSchemas()); }
    [[nodiscard]] std::optional<QString> sqliteVersion() const override { return m_real->sqliteVersion(); }
    QFuture<qint64> maxPageCount() override { return m_real->maxPageCount(); }
    QFuture<qint64> pageCount() override { return m_real->pageCount(); }
    QFuture<ForeignKeySupport> foreignKeySupport() override { return m_real->foreignKeySupport(); }
    QFuture<QList<DBAggregateStats>> topObjectStats(std::optional<qint64> limit) override
    {
        checkDbstat();
        ++topObjectStatsCalls;
        topObjectStatsLimits.append(limit);
        if (!holdTopObjectStats)
            return answered(m_real->topObjectStats(limit));
        auto promise = std::make_shared<QPromise<QList<DBAggregateStats>>>();
        promise->start();
        QFuture<QList<DBAggregateStats>> real = m_real->topObjectStats(limit);
        m_held.push_back([promise, real]() mutable {
            real.waitForFinished();
            promise->addResult(real.result());
            promise->finish();
        });
        return promise->future();
    }
    QFuture<QList<DBAggregateStats>> objectStats(const QString &table) override
    {
        checkDbstat();
        return m_real->objectStats(table);
    }
    QFuture<DBGlobalStats> globalStats() override
    {
        checkDbstat();
        return answered(m_real->globalStats());
    }
    QFuture<qint64> pageBytesInTrees() override
    {
        return answered(m_real->pageBytesInTrees());
    }

private:
    // A future finished before it is handed out, with no worker left to
    // finish it: attaching to a worker's future the moment it finishes
    // races inside Qt's continuations.
    template<typename T>
    QFuture<T> answered(QFuture<T> future) const
    {
        if (!answerBeforeReturning)
            return future;
        future.waitForFinished();
        return QtFuture::makeReadyFuture(future.result());
    }

    void checkDbstat() const
    {
        if (withoutDbstat)
            throw DatabaseServiceError::compiletimeOptionMissing(QStringLiteral("ENABLE_DBSTAT_VTAB is required"));
    }

    std::shared_ptr<DatabaseMetadataService> m_real;
    std::deque<std::function<void()>> m_held;
};

} // namespace statistics_test
