#pragma once

#include "TestApplication.h"
#include "database_service/ConnectionConfiguration.h"
#include "database_service/DatabaseConfiguration.h"
#include "database_service/DatabaseServiceLimits.h"
#include "database_service/DefaultDatabaseService.h"

#include <QFuture>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>

// A memory budget the test can change between queries.
class TestLimits : public DatabaseServiceLimits {
public:
    [[nodiscard]] std::int64_t resultSetMemorySizeLimit() const override { return budget.load(); }
    std::atomic<std::int64_t> budget{std::numeric_limits<std::int64_t>::max()};
};

// A temporary folder with one database file in it and services over it.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // The database file, created (empty of tables) by SetUp.
    [[nodiscard]] QString databasePath() const { return dir_.filePath(QStringLiteral("test.sqlite")); }
    [[nodiscard]] QString pathInFolder(const QString &name) const { return dir_.filePath(name); }

    // A service over `path` (default: databasePath()).
    [[nodiscard]] std::shared_ptr<DefaultDatabaseService> openService(ConnectionConfiguration configuration = {},
                                                                      QString path = {},
                                                                      DatabaseConfiguration databaseConfiguration = {});

    // Waits (bounded) for the future and answers its value; the test fails
    // when the future does not finish in time.
    template <class T>
    static T await(const QFuture<T> &future)
    {
        EXPECT_TRUE(waitFor(future));
        return future.result();
    }
    static void awaitVoid(const QFuture<void> &future)
    {
        EXPECT_TRUE(waitFor(future));
        QFuture<void>(future).waitForFinished();
    }

    std::shared_ptr<TestLimits> limits_ = std::make_shared<TestLimits>();

private:
    QTemporaryDir dir_;
};
