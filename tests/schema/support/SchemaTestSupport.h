#pragma once

#include "schema/EntityItemModel.h"
#include "schema/EntityListItem.h"

#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DatabaseServiceLimits.h"
#include "database_service/DefaultDatabaseService.h"

#include "common/TestApplication.h"

#include <QFile>
#include <QTest>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace schema_test {

class Limits : public DatabaseServiceLimits {
public:
    [[nodiscard]] std::int64_t resultSetMemorySizeLimit() const override { return std::int64_t(64) * 1024 * 1024; }
};

// Runs `sql` on the file at `path` (made when missing) with a plain connection.
inline void runSql(const QString &path, const char *sql)
{
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    char *error = nullptr;
    ASSERT_EQ(sqlite3_exec(db.get(), sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

inline std::shared_ptr<DefaultDatabaseService> openService(const QString &path, const DatabaseID &id)
{
    const DatabaseContext context(QUrl::fromLocalFile(path), QStringLiteral("test"), id, ConnectionConfiguration{},
                                  DatabaseConfiguration{}, FileMode::requiresSecurityScope);
    return DatabaseServiceFactory(std::make_shared<Limits>()).makeDatabaseService(context);
}

// A database file in a temporary folder and its open service.
struct TestDatabase
{
    explicit TestDatabase(const char *sql)
        : path(dir.filePath(QStringLiteral("test.sqlite")))
    {
        runSql(path, sql);
        service = openService(path, id);
    }
    ~TestDatabase()
    {
        if (service)
            service->close();
    }

    QTemporaryDir dir;
    QString path;
    DatabaseID id = DatabaseID::create();
    std::shared_ptr<DefaultDatabaseService> service;
};

// Runs events until `done` holds or five seconds have passed.
inline bool waitUntil(const std::function<bool()> &done)
{
    return QTest::qWaitFor(done, 5000);
}

// The row with that name among `items`, or null.
inline const EntityListItem *childNamed(const QList<EntityListItem> &items, const QString &name)
{
    for (const EntityListItem &item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// Every id of the rows and their descendants, in order.
inline void collectIds(const QList<EntityListItem> &items, QStringList &ids)
{
    for (const EntityListItem &item : items) {
        ids.append(item.id);
        if (item.children)
            collectIds(*item.children, ids);
    }
}

// The id and text of every row, depth first: two outlines that give the same
// lines show the same rows.
inline QStringList outlineLines(const QList<EntityListItem> &items)
{
    QStringList lines;
    for (const EntityListItem &item : items) {
        lines.append(item.id + QLatin1Char('|') + item.name);
        if (item.children)
            lines += outlineLines(*item.children);
    }
    return lines;
}

// What each row of an entity model shows, depth first, with its depth and
// whether it opens: two models that give the same lines show the same rows.
inline QStringList modelLines(const QAbstractItemModel &model, const QModelIndex &parent = {}, int depth = 0)
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        lines.append(QStringList{QString::number(depth), index.data(EntityItemModel::IdRole).toString(),
                                 index.data().toString(), index.data(Qt::ToolTipRole).toString(),
                                 index.data(EntityItemModel::SymbolRole).toString(),
                                 model.hasChildren(index) ? QStringLiteral("opens") : QString(),
                                 index.siblingAtColumn(1).data(Qt::AccessibleTextRole).toString()}
                         .join(QLatin1Char('|')));
        lines += modelLines(model, index, depth + 1);
    }
    return lines;
}

} // namespace schema_test
