/*
 * Checks the short information panel of a database: its name, its path, the settings of its
 * connection and the button that opens the statistics window. The panel is built on a real
 * database file and its rows are compared as text. A closed or destroyed registry must leave the
 * panel usable with what is known without a connection.
 */
#include "statistics/ConnectionSettingsViewModel.h"
#include "statistics/DatabaseInformationView.h"
#include "statistics/FactsFormView.h"
#include "statistics/StatisticsWindowHost.h"

#include "support/StatisticsTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using statistics_test::TestDatabase;
using statistics_test::waitFor;

QStringList lines(const QList<FactRow> &rows)
{
    QStringList result;
    // The rows expected here are values and dividers, so whatever is not a divider is written as a
    // value.
    for (const FactRow &row : rows)
        result.append(row.kind == FactRow::Kind::divider ? QStringLiteral("--") : row.label + ": " + row.value);
    return result;
}

class DatabaseInformationViewTest : public statistics_test::WindowTest
{
protected:
    static int statisticsWindowCount() { return int(statistics_test::statisticsWindows().size()); }

    statistics_test::IsolatedSettings settings;
};

TEST_F(DatabaseInformationViewTest, ShowsTheDatabaseAndItsConnectionsSettings)
{
    TestDatabase db(QStringLiteral("CREATE TABLE t(x);"), QStringLiteral("my data/sales.sqlite"));
    DatabaseInformationView view(db.database, db.registry);
    view.show();
    ASSERT_TRUE(waitFor([&] { return view.settings().settings().has_value(); }));
    // The path is shown percent-encoded, so the space in the folder name becomes %20.
    const QString path = QDir(db.dir.path()).filePath(QStringLiteral("my%20data/sales.sqlite"));
    EXPECT_EQ(lines(view.form().rows()),
              (QStringList{"Name: Sales", "Path: " + path,
                           "SQLite3 lib\nversion: " + QString::fromLatin1(sqlite3_libversion()), "--",
                           "Foreign Keys: enabled", "Journal mode: delete", "Read only: no", "--"}));
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("database-information-title"))->text(),
              QStringLiteral("Database information"));
    EXPECT_EQ(view.statisticsButton().text(), QStringLiteral("Open statistics and detailed information"));

    view.statisticsButton().click();
    // A second click opens another window and does not raise the first.
    view.statisticsButton().click();
    EXPECT_EQ(statisticsWindowCount(), 2);
}

TEST_F(DatabaseInformationViewTest, AClosedRegistryLeavesTheNameAndPath)
{
    TestDatabase db(QStringLiteral("CREATE TABLE t(x);"));
    // Closed before the view is built, so no settings arrive and the rows that depend on them are
    // left out.
    db.registry->close();
    DatabaseInformationView view(db.database, db.registry);
    view.show();
    statistics_test::drainEvents();
    EXPECT_EQ(lines(view.form().rows()), (QStringList{"Name: Sales", "Path: " + db.path, "--"}));
    EXPECT_FALSE(view.statisticsButton().isHidden());

    // Without the registry the button does nothing.
    std::weak_ptr<DatabaseServiceRegistry> weak = db.registry;
    db.registry = std::make_shared<DatabaseServiceRegistry>();
    // Proves that the view does not keep the registry alive; otherwise the click below would still
    // find it.
    ASSERT_TRUE(weak.expired());
    view.statisticsButton().click();
    EXPECT_EQ(statisticsWindowCount(), 0);
}

} // namespace
