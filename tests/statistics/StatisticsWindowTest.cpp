/*
 * Tests the statistics window from the outside: opening and closing it, the frame it saves, its
 * header, the chart with its limit picker, the table and the error block. Windows are opened
 * through DatabaseStatisticsWindow, while the tests of the content build the view directly on a
 * temporary database. The view loads in the background, so the tests wait until its model has
 * figures before they look at the widgets. Settings are isolated for each test, because a frame
 * saved by one would change the window size in another.
 */
#include "statistics/DatabaseStatisticsView.h"
#include "statistics/DatabaseStatisticsWindow.h"
#include "statistics/DatabaseStatsViewModel.h"
#include "statistics/DatabaseTableStatsModel.h"
#include "statistics/DatabaseTableStatsView.h"
#include "statistics/PieChart.h"
#include "statistics/StatisticsWindowHost.h"
#include "statistics/StatsLimitPicker.h"

#include "support/StatisticsTestSupport.h"

#include "project/AppSettings.h"
#include "widgets/FilePathView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using statistics_test::TestDatabase;
using statistics_test::waitFor;

class StatisticsWindowTest : public statistics_test::WindowTest
{
protected:
    static QList<QWidget *> statisticsWindows() { return statistics_test::statisticsWindows(); }

    // The cast is not checked at run time, so the window passed in must be a StatisticsWindowHost,
    // as the ones from open() are.
    static DatabaseStatisticsView &content(QWidget *window)
    {
        return static_cast<StatisticsWindowHost *>(window)->content();
    }

    static bool loaded(DatabaseStatisticsView &view)
    {
        // Both halves are needed: refreshingData is also false before a load has begun, and totals
        // may be left from an earlier load while a new one runs.
        return waitFor([&] { return view.viewModel().global() && !view.viewModel().refreshingData(); });
    }

    statistics_test::IsolatedSettings settings;
    statistics_test::EnglishLocale english;
};

TEST_F(StatisticsWindowTest, NeedsALiveRegistry)
{
    TestDatabase db(QStringLiteral("CREATE TABLE t(x);"));
    DatabaseStatisticsWindow opener{db.database, db.registry};
    std::weak_ptr<DatabaseServiceRegistry> weak = db.registry;
    db.registry.reset();
    // The opener must not own the registry; if it did, the pointer would still be alive here and
    // open() would succeed.
    ASSERT_TRUE(weak.expired());
    EXPECT_EQ(opener.open(), nullptr);
    EXPECT_TRUE(statisticsWindows().isEmpty());
    // Gives the test database a registry again before it is destroyed.
    db.registry = std::make_shared<DatabaseServiceRegistry>();
}

TEST_F(StatisticsWindowTest, OpensANewSizedWindowEachTimeAndSavesItsFrame)
{
    TestDatabase db(QStringLiteral("CREATE TABLE t(x);"));
    const DatabaseStatisticsWindow opener{db.database, db.registry};
    // A QPointer turns null when its widget is deleted, which is how the test sees below that a
    // closed window is really gone.
    QPointer<QWidget> first = opener.open();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isWindow());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Database statistics"));
    EXPECT_EQ(first->accessibleName(), QStringLiteral("Database statistics"));
    // The default size, used because the isolated settings hold no saved frame yet.
    EXPECT_EQ(first->size(), QSize(1024, 900));

    QPointer<QWidget> second = opener.open();
    ASSERT_TRUE(second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_EQ(statisticsWindows().size(), 2);

    // Closing saves the frame under the autosave name; the next window takes its size.
    second->close();
    // The windows share one saved frame, so the last to close decides. The second is closed before
    // this, and 900 by 600 is what remains.
    first->resize(900, 600);
    first->close();
    // The closed windows are deleted from the event loop and not inside close(), so the events
    // must run before the pointers are checked.
    statistics_test::drainEvents();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(AppSettings::store()->contains(QStringLiteral("window.db.statistics")));
    QPointer<QWidget> third = opener.open();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->size(), QSize(900, 600));
}

TEST_F(StatisticsWindowTest, TheHeaderNamesTheDatabaseAndItsFile)
{
    TestDatabase db(QStringLiteral("CREATE TABLE t(x);"), QStringLiteral("sales.sqlite"), QStringLiteral("Sales"));
    QWidget *window = DatabaseStatisticsWindow{db.database, db.registry}.open();
    DatabaseStatisticsView &view = content(window);
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("statistics-title"))->text(),
              QStringLiteral("Database statistics for: Sales"));
    const auto *path = view.findChild<FilePathView *>();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->url(), QUrl::fromLocalFile(db.path));
    ASSERT_TRUE(loaded(view));
    EXPECT_TRUE(view.findChild<QWidget *>(QStringLiteral("statistics-error-block"))->isHidden());

    // A rename in the edit form gives the database a new context.
    auto renamed = std::make_shared<DatabaseContext>(*db.database->databaseContext());
    // The change is made on a copy that then replaces the context, so the header has to follow the
    // database and not the context it first saw.
    renamed->setName(QStringLiteral("Sales 2027"));
    db.database->setDatabaseContext(renamed);
    // No wait: the title is updated while the new context is being set.
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("statistics-title"))->text(),
              QStringLiteral("Database statistics for: Sales 2027"));
}

TEST_F(StatisticsWindowTest, ThePickerIsOfferedFromSixTablesAndIndexes)
{
    struct Case
    {
        int tables;
        int indexes;
        bool picker;
    };
    // The two cases sit on either side of the limit: 3 + 2 = 5 gives no picker, 4 + 2 = 6 does.
    // SQLite's own schema table is not counted, or the first case would reach 6 as well.
    for (const Case c : {Case{3, 2, false}, Case{4, 2, true}}) {
        TestDatabase db(statistics_test::tablesSql(c.tables, 5, c.indexes));
        DatabaseStatisticsView view(db.database, db.registry);
        view.show();
        ASSERT_TRUE(loaded(view));
        auto *heading = view.findChild<QWidget *>(QStringLiteral("statistics-chart-heading"));
        // The heading is hidden as a whole, while the chart below it stays in both cases.
        EXPECT_EQ(!heading->isHidden(), c.picker) << c.tables << "+" << c.indexes;
        EXPECT_FALSE(view.chart().isHidden());
    }

    TestDatabase db(statistics_test::tablesSql(12, 5, 3));
    DatabaseStatisticsView view(db.database, db.registry);
    view.show();
    ASSERT_TRUE(loaded(view));
    QStringList segments;
    // A star marks the checked segment, so one comparison covers the labels, their order and the
    // default choice.
    for (QAbstractButton *segment : view.findChild<StatsLimitPicker *>()->findChildren<QAbstractButton *>())
        segments.append(segment->text() + (segment->isChecked() ? QStringLiteral("*") : QString()));
    EXPECT_EQ(segments, (QStringList{"Top 5 objects", "Top 10 objects*", "Top 20 objects"}));
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("statistics-chart-title"))->text(),
              QStringLiteral("Table & Index statistics"));
    // Ten slices and the rest of the file.
    EXPECT_EQ(view.chart().slices().size(), 11);
    // Five objects and one slice for the rest make 6. The choice itself changes at once, but the
    // new slices arrive later, hence the wait below.
    view.findChild<QAbstractButton *>(QStringLiteral("stats-limit-5"))->click();
    EXPECT_EQ(view.viewModel().selectedLimit(), DatabaseStatsViewModel::Limit::five);
    ASSERT_TRUE(waitFor([&] { return view.chart().slices().size() == 6; }));
}

TEST_F(StatisticsWindowTest, TheTableListsTablesWithCountsAndIndexesWithout)
{
    TestDatabase db(QStringLiteral("CREATE TABLE orders(id INTEGER PRIMARY KEY, placed TEXT);"
                                   "CREATE INDEX orders_by_date ON orders(placed);"
                                   "INSERT INTO orders(placed) VALUES ('a'), ('b'), ('c');"));
    QList<std::pair<std::shared_ptr<DatabaseMetadataService>, QString>> opened;
    // The callback replaces the opening of a real schema window and records what it was asked to
    // open. It refers to the list above, which is declared first and so outlives the view.
    DatabaseStatisticsView view(db.database, db.registry,
                                [&](const std::shared_ptr<DatabaseMetadataService> &metadata, const QString &table) {
                                    opened.append({metadata, table});
                                });
    view.show();
    // There is no table view until the first figures are in, so its pointer serves as the sign
    // that loading is done.
    ASSERT_TRUE(waitFor([&] { return view.tableView() != nullptr; }));
    const DatabaseTableStatsModel &model = view.tableView()->model();
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers.append(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    EXPECT_EQ(headers, (QStringList{"", "Name", "", "Rows", "Total pages used", "Btree storage space used"}));

    QStringList rows;
    // Each row becomes name|link or -|rows|pages|bytes|tooltip, so that one string shows every
    // cell that can differ between a table and an index.
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto cell = [&](int column, int role = Qt::DisplayRole) { return model.index(row, column).data(role); };
        rows.append(cell(DatabaseTableStatsModel::nameColumn).toString() + QLatin1Char('|')
                    + (cell(DatabaseTableStatsModel::schemaColumn, Qt::DecorationRole).isNull() ? "-" : "link")
                    + QLatin1Char('|') + cell(DatabaseTableStatsModel::rowsColumn).toString() + QLatin1Char('|')
                    + cell(DatabaseTableStatsModel::pagesColumn).toString() + QLatin1Char('|')
                    + cell(DatabaseTableStatsModel::bytesColumn).toString() + QLatin1Char('|')
                    + cell(DatabaseTableStatsModel::bytesColumn, Qt::ToolTipRole).toString());
    }
    // All three objects take one page, so their sizes do not settle the order and the strings are
    // sorted. The underscore sorts before the bar, which puts "orders_by_date" ahead of "orders|".
    rows.sort();
    // An index has neither a link nor a row count. The schema table has the link, but its row
    // count stays empty.
    EXPECT_EQ(rows, (QStringList{"orders_by_date|-||1|4 KB|4,096 bytes", "orders|link|3|1|4 KB|4,096 bytes",
                                 "sqlite_schema|link||1|4 KB|4,096 bytes"}));

    // The magnifier opens the table's schema window, a new one per click;
    // an index row has none.
    int ordersRow = -1;
    int indexRow = -1;
    // The rows are looked up by name, because objects of equal size have no order the test could
    // rely on.
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.stats(row).name == QLatin1String("orders"))
            ordersRow = row;
        if (model.stats(row).name == QLatin1String("orders_by_date"))
            indexRow = row;
    }
    QTableView &table = view.tableView()->table();
    const QModelIndex magnifier = model.index(ordersRow, DatabaseTableStatsModel::schemaColumn);
    // The table's own signal is emitted, which takes the same path as a mouse click without
    // working out pixel positions.
    emit table.clicked(magnifier);
    emit table.clicked(magnifier);
    emit table.clicked(model.index(indexRow, DatabaseTableStatsModel::schemaColumn));
    // Two clicks on the table's magnifier give two entries; the click on the index row adds none.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0).second, QStringLiteral("orders"));
    // The callback gets the database's own metadata service, the same object and not a new one.
    EXPECT_EQ(opened.at(0).first, db.metadata());
}

TEST_F(StatisticsWindowTest, TheMagnifierOpensTheTablesSchemaWindow)
{
    TestDatabase db(QStringLiteral("CREATE TABLE orders(id INTEGER PRIMARY KEY);"));
    // No callback is given here, so the view's default action runs and opens a real window.
    DatabaseStatisticsView view(db.database, db.registry);
    view.show();
    ASSERT_TRUE(waitFor([&] { return view.tableView() != nullptr; }));
    const DatabaseTableStatsModel &model = view.tableView()->model();
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.stats(row).name == QLatin1String("orders"))
            view.tableView()->openSchema(row);
    QList<QWidget *> schemaWindows;
    // The schema window is not returned to the caller, so it is found among the visible top-level
    // widgets by its title, the table's name.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == QLatin1String("orders"))
            schemaWindows.append(widget);
    EXPECT_EQ(schemaWindows.size(), 1);
}

TEST_F(StatisticsWindowTest, ALoadFailureShowsItsTextInTheErrorBlock)
{
    TestDatabase db(QStringLiteral("CREATE TABLE t(x);"));
    DatabaseStatisticsView view(db.database, db.registry);
    view.show();
    // A good load must come first, so that there are figures that can stay after the failure.
    ASSERT_TRUE(loaded(view));
    // The file under the open connection stops being a database.
    QFile file(db.path);
    // ReadWrite opens the file without emptying it, so only the start is replaced and the rest
    // keeps its length.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Overwrites the SQLite header at the start of the file, including the signature by which
    // SQLite knows its own files.
    file.write(QByteArray(4096, 'x'));
    file.close();
    // The load is started by hand, since writing to the file directly posts no notification.
    view.viewModel().load();
    ASSERT_TRUE(waitFor([&] { return view.viewModel().errorMessage().has_value(); }));
    EXPECT_FALSE(view.findChild<QWidget *>(QStringLiteral("statistics-error-block"))->isHidden());
    // The block shows the model's text unchanged, and the next check makes sure that this text is
    // not empty.
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("statistics-error"))->text(), *view.viewModel().errorMessage());
    EXPECT_FALSE(view.viewModel().errorMessage()->isEmpty());
    // The last figures stay.
    EXPECT_FALSE(view.chart().isHidden());
}

} // namespace
