/*
 * Gives each test a fresh SQLite file in its own temporary folder and opens services over it that
 * share one adjustable memory budget.
 */
#include "ServiceFixture.h"

#include "TestDatabaseFile.h"
#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseServiceFactory.h"

#include <QUrl>

void ServiceFixture::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    // Setting user_version makes SQLite write the file header, so a valid database exists before a
    // service opens it.
    runSqlScript(databasePath(), QStringLiteral("PRAGMA user_version = 1;"));
}

std::shared_ptr<DefaultDatabaseService> ServiceFixture::openService(ConnectionConfiguration configuration,
                                                                    QString path,
                                                                    DatabaseConfiguration databaseConfiguration)
{
    if (path.isEmpty())
        path = databasePath();
    // The new DatabaseID gives two services over the same path separate identities.
    const DatabaseContext context(QUrl::fromLocalFile(path), QStringLiteral("test"), DatabaseID::create(),
                                  configuration, databaseConfiguration, FileMode::requiresSecurityScope);
    return DatabaseServiceFactory(limits_).makeDatabaseService(context);
}
