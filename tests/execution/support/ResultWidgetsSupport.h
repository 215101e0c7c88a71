#pragma once

#include "database_service/QueryResult.h"

#include "ExecutionTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <memory>

namespace execution_test {

// A database file in a temporary folder and its service, for reading real
// query results.
class ResultSource {
public:
    explicit ResultSource(const char *schema = "")
    {
        path_ = folder_.filePath(QStringLiteral("results.sqlite"));
        createDatabase(path_, schema);
        service_ = openService(path_, DatabaseID::create());
    }
    ~ResultSource() { service_->close(); }

    // The first statement result of running `sql`, as a query result.
    std::shared_ptr<QueryResult> query(const QString &sql)
    {
        return first(service_->execute(sql, ExecuteMode::stopOnFirstError));
    }
    // The query result of reading a whole table, or the error of it.
    std::shared_ptr<QueryResult> selectAll(const QString &table) { return first(service_->selectAll(table)); }

private:
    static std::shared_ptr<QueryResult> first(DatabaseService::OperationFuture future)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }));
        if (!future.isFinished() || future.result()->results().empty())
            return nullptr;
        return std::dynamic_pointer_cast<QueryResult>(future.result()->results().at(0));
    }

    QTemporaryDir folder_;
    QString path_;
    std::shared_ptr<DefaultDatabaseService> service_;
};

inline QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace execution_test
