/*
 * Tests the schema tree as a user meets it: clicks, menus, reloads, failures and the wait for the
 * first outline. A view reads the schema through the metadata of a test database and sends
 * requests for sheets to a navigator, whose destination the tests then read. Schema changes are
 * made in the database file, followed by a reload, and the tests wait for the view to catch up
 * before checking it. Rows are looked up again after a change, because plain model indexes do not
 * outlive one.
 */
#include "schema/EntityItemIds.h"
#include "schema/EntityItemModel.h"
#include "schema/EntityListView.h"
#include "schema/EntityViewModel.h"
#include "schema/SchemaWindow.h"

#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/SheetNavigator.h"
#include "widgets/Spinner.h"

#include "support/SchemaTestSupport.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <stop_token>

using namespace schema_test;
using Destination = SheetNavigator::Destination;

namespace {

class EntityListViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("schema-view-tests"); }

    // The objects cover the kinds of row that behave differently. Creating the fts5 table also
    // makes SQLite create its shadow tables, among them the docs_data used below.
    EntityListViewTest()
        : database("CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT);"
                   "CREATE VIEW names AS SELECT name FROM items;"
                   "CREATE TRIGGER stamp AFTER INSERT ON items BEGIN SELECT 1; END;"
                   "CREATE VIRTUAL TABLE docs USING fts5(body);")
    {
    }

    // A view over the test database, loaded and fully expanded.
    std::unique_ptr<EntityListView> makeView(OpenSchemaWindow open = {})
    {
        // The view starts its first load without being asked, so it is enough to wait for entities
        // to appear.
        auto view = std::make_unique<EntityListView>(database.service->metadata(), navigator, std::move(open));
        EXPECT_TRUE(waitUntil([&] { return !view->viewModel().entities().isEmpty(); }));
        view->resize(500, 700);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // Rows under a collapsed parent have no rectangle on screen, so click could not hit them
        // without this.
        view->tree()->expandAll();
        return view;
    }

    static QModelIndex find(const EntityListView &view, const QString &name)
    {
        // Searches the whole tree from the first row and stops at the first exact match. With no
        // match the result is an invalid index, which callers have to check.
        const auto matches = view.model()->match(view.model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                 Qt::MatchExactly | Qt::MatchRecursive);
        return matches.isEmpty() ? QModelIndex() : matches.first();
    }

    // The schema button's cell of a table row, found by its accessible text.
    static QModelIndex schemaButton(const EntityListView &view, const QString &table)
    {
        const QModelIndex row = find(view, table);
        // An unknown table gives an invalid row, whose sibling is invalid and has no text. The
        // comparison then fails, so a missing row and a missing button give the same result.
        const QModelIndex button = row.siblingAtColumn(1);
        return button.data(Qt::AccessibleTextRole).toString() ==
                       QStringLiteral("entity-table-open-schema-view-") + table
                   ? button
                   : QModelIndex();
    }

    static void click(EntityListView &view, const QModelIndex &index)
    {
        // The rectangle is in viewport coordinates, so the click goes to the viewport and not to
        // the tree itself. The row has to be scrolled into view.
        const QRect rect = view.tree()->visualRect(index);
        QTest::mouseClick(view.tree()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    TestDatabase database;
    SheetNavigator navigator;
};

TEST_F(EntityListViewTest, clicksOnNamesAskForTheirSheets)
{
    auto view = makeView();
    struct Case
    {
        const char *row;
        Destination expected;
    };
    // Tables, views and shadow tables lead to their data and a trigger to its SQL. The virtual
    // table and a column row lead nowhere, so for them the destination must stay at none.
    const Case cases[] = {
        {"items", Destination::standaloneQueryResult(QStringLiteral("items"))},
        {"names", Destination::standaloneQueryResult(QStringLiteral("names"))},
        {"stamp", Destination::showTriggerSQL(QStringLiteral("stamp"))},
        {"docs_data", Destination::standaloneQueryResult(QStringLiteral("docs_data"))},
        {"docs", Destination::none()},
        {"id   INTEGER", Destination::none()},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.row);
        // Cleared before each click, or the destination left by the row before could pass for the
        // result of this one.
        navigator.setSheetDestination(Destination::none());
        const QModelIndex index = find(*view, QString::fromUtf8(item.row));
        ASSERT_TRUE(index.isValid());
        click(*view, index);
        EXPECT_EQ(navigator.sheetDestination(), item.expected);
    }
}

TEST_F(EntityListViewTest, tableRowsOfferTheSchemaWindowAndTheirDataButVirtualTablesNothing)
{
    auto view = makeView();
    const QModelIndex docs = find(*view, QStringLiteral("docs"));
    EXPECT_EQ(docs.data(Qt::ToolTipRole).toString(), QStringLiteral("Virtual table"));
    EXPECT_FALSE(schemaButton(*view, QStringLiteral("docs")).isValid());
    EXPECT_FALSE(find(*view, QStringLiteral("docs")).siblingAtColumn(1).data(Qt::DecorationRole).isValid());
    // The caller owns the menu that contextMenu returns, hence the unique_ptr; for a virtual table
    // there is no menu at all.
    EXPECT_EQ(std::unique_ptr<QMenu>(view->contextMenu(docs)), nullptr);
    EXPECT_EQ(find(*view, QStringLiteral("items")).data(Qt::ToolTipRole).toString(), QStringLiteral("Regular table"));
    EXPECT_EQ(find(*view, QStringLiteral("docs_data")).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Shadow table"));

    const std::unique_ptr<QMenu> menu(view->contextMenu(find(*view, QStringLiteral("items"))));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Open schema view"));
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Show table data"));
    // Triggering the action directly avoids opening the menu, which would need an event loop and a
    // pointer.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(navigator.sheetDestination(), Destination::standaloneQueryResult(QStringLiteral("items")));

    // Each request opens a window of its own.
    const QModelIndex button = schemaButton(*view, QStringLiteral("items"));
    ASSERT_TRUE(button.isValid());
    EXPECT_EQ(button.data(Qt::ToolTipRole).toString(), QStringLiteral("Open schema view"));
    EXPECT_FALSE(button.data(Qt::DecorationRole).value<QIcon>().isNull());
    // Collects the schema windows that are visible at the moment of the call, so closed ones that
    // still exist are left out.
    const auto windows = [] {
        QList<SchemaWindow *> found;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<SchemaWindow *>(widget); window && window->isVisible())
                found.append(window);
        return found;
    };
    // The button and the menu entry ask for the same table, and two windows are expected: the
    // second request does not reuse the first window.
    click(*view, button);
    menu->actions().at(0)->trigger();
    const auto opened = windows();
    ASSERT_EQ(opened.size(), 2);
    for (SchemaWindow *window : opened) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("items"));
        window->close();
    }
    // Lets the application process what closing the windows left in the event queue before the
    // view is destroyed.
    test_support::drainEvents();
}

TEST_F(EntityListViewTest, aReloadKeepsOpenRowsAndAFailureIsRetried)
{
    auto view = makeView();
    // Starts from a closed tree, so that the group opened below is the only open row and the
    // reload has to keep both states apart.
    view->tree()->collapseAll();
    // Fetches the index on each call, since one stored before a reload might no longer be valid.
    const auto tables = [&] { return view->model()->index(0, 0); };
    // The group's title contains the number of its tables, so the old count plus one tells when
    // the reload has arrived.
    const qsizetype count = view->viewModel().entities().at(0).children->size();
    view->tree()->expand(tables());
    runSql(database.path, "CREATE TABLE more(x);");
    view->viewModel().loadEntities();
    const QString grown = QStringLiteral("TABLES (%1)").arg(count + 1);
    ASSERT_TRUE(waitUntil([&] { return tables().data().toString() == grown; }));
    EXPECT_TRUE(view->tree()->isExpanded(tables()));
    // The table was closed before the reload, and the reload must not open it.
    EXPECT_FALSE(view->tree()->isExpanded(find(*view, QStringLiteral("items"))));
    EXPECT_TRUE(schemaButton(*view, QStringLiteral("more")).isValid());

    auto *label = view->findChild<QLabel *>(QStringLiteral("entity-list-message"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible());
    // A definition SQLite cannot parse makes the schema read fail.
    runSql(database.path, "PRAGMA writable_schema = ON;"
                          "INSERT INTO sqlite_schema VALUES ('table', 'bad', 'bad', 0, 'CREATE TABLE bad(');"
                          "PRAGMA schema_version = 1000; PRAGMA writable_schema = OFF;");
    // The error is not noticed by itself here; this load runs into it and makes the message
    // appear.
    view->viewModel().loadEntities();
    ASSERT_TRUE(waitUntil([&] { return label->isVisible(); }));
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("Unable to retrieve database schema. Underlying error: ")));
    // The title still shows the count from the last good load, so a failed read leaves the old
    // outline in place.
    EXPECT_EQ(tables().data().toString(), grown);

    // The next notification, about any database, tries again.
    runSql(database.path, "PRAGMA writable_schema = ON; DELETE FROM sqlite_schema WHERE name = 'bad';"
                          "PRAGMA writable_schema = OFF;");
    // The id is newly created and so is not that of the shown database, which means the reload
    // cannot come from a match of ids.
    NotificationCenter::instance().post(AppNotifications::schemaMightHaveChanged,
                                        {{AppNotifications::databaseIdKey, QVariant::fromValue(DatabaseID::create())}});
    ASSERT_TRUE(waitUntil([&] { return !label->isVisible(); }));
    // The open group has now come through a failed load and the successful one after it.
    EXPECT_TRUE(view->tree()->isExpanded(tables()));
}

TEST_F(EntityListViewTest, aSchemaChangeKeepsOpenRowsTheSelectionAndTheScrollPosition)
{
    struct Case
    {
        const char *change;
        const char *sql;
    };
    // The changes fall on both sides of the selected table t20: an index under t05 and a trigger
    // of t02, but also tables beyond it, t25b and t30.
    const Case cases[] = {
        {"a table added in the middle", "CREATE TABLE t25b(x);"},
        {"a table removed", "DROP TABLE t30;"},
        {"a table renamed", "ALTER TABLE t30 RENAME TO t30_old;"},
        {"an index added under an expanded table", "CREATE INDEX t05_b ON t05(b);"},
        {"a trigger removed", "DROP TRIGGER t02_stamp;"},
    };
    QByteArray schema;
    for (int i = 0; i < 40; ++i) {
        // The number is padded to two digits, so 5 gives "t05" and the names sort in the order of
        // their numbers.
        const QByteArray table = QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        schema += "CREATE TABLE " + table + "(id INTEGER PRIMARY KEY, a TEXT, b REAL);";
        schema += "CREATE INDEX " + table + "_a ON " + table + "(a);";
        // Only t00 to t04 get a trigger, which includes the t02_stamp that one case drops.
        if (i < 5)
            schema += "CREATE TRIGGER " + table + "_stamp AFTER INSERT ON " + table + " BEGIN SELECT 1; END;";
    }
    for (const Case &change : cases) {
        SCOPED_TRACE(change.change);
        TestDatabase schemaDatabase(schema.constData());
        EntityListView view(schemaDatabase.service->metadata(), navigator);
        // Waits for rows in the model, not just for entities in the view model, because the tree
        // is about to be expanded.
        ASSERT_TRUE(waitUntil([&] { return view.model()->rowCount() > 0; }));
        view.resize(400, 500);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QTreeView &tree = *view.tree();
        const EntityItemModel &model = *view.model();
        // Rows are found by id because texts repeat: each of the forty tables has a column a. The
        // head carries the database id, so it is built anew for each case.
        const QString head = EntityItemIds::objectHead(QStringLiteral("ta"), schemaDatabase.id);
        const auto table = [&](const QString &name, const QString &column = {}) {
            return model.indexOfId(column.isEmpty() ? EntityItemIds::object(head, {name})
                                                    : EntityItemIds::object(head, {name, column}));
        };
        tree.expandAll();
        // One closed table among open ones shows that the update keeps the state of each row and
        // does not simply expand everything again.
        tree.collapse(table(QStringLiteral("t10")));
        // Sets the current row and the selection together; both are checked separately at the end.
        tree.selectionModel()->setCurrentIndex(table(QStringLiteral("t20"), QStringLiteral("a")),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        tree.verticalScrollBar()->setValue(tree.verticalScrollBar()->maximum() / 2);
        const int scrolled = tree.verticalScrollBar()->value();
        // At position zero the final comparison would pass even if the update had scrolled back to
        // the top.
        ASSERT_GT(scrolled, 0);
        QStringList expanded;
        // indexBelow steps through the rows as displayed and skips the children of closed ones.
        // The ids are stored, not the indexes, so the rows can be found again after the change.
        for (QModelIndex index = model.index(0, 0); index.isValid(); index = tree.indexBelow(index))
            if (tree.isExpanded(index))
                expanded.append(index.data(EntityItemModel::IdRole).toString());

        // Attached after the first load, so it watches the incremental update alone.
        const QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // Created before the reload is requested, so its first signal is the one that belongs to
        // the change.
        QSignalSpy published(&view.viewModel(), &EntityViewModel::entitiesChanged);
        runSql(schemaDatabase.path, change.sql);
        view.viewModel().loadEntities();
        ASSERT_TRUE(waitUntil([&] { return published.size() == 1; }));
        // A tree view can put off part of its layout to the event loop; that work has to be
        // finished before the scroll position means anything.
        test_support::drainEvents();

        EXPECT_EQ(resets.size(), 0);
        EntityItemModel fresh;
        fresh.setEntities(view.viewModel().entities());
        EXPECT_EQ(modelLines(model), modelLines(fresh));
        for (const QString &id : expanded) {
            const QModelIndex index = model.indexOfId(id);
            // A dropped or renamed table no longer has its old id, so rows such as t30 are
            // skipped. The comparison with the fresh model has already covered their removal.
            if (index.isValid()) {
                EXPECT_TRUE(tree.isExpanded(index)) << id.toStdString();
            }
        }
        EXPECT_FALSE(tree.isExpanded(table(QStringLiteral("t10"))));
        // Looked up again because the update may have shifted row numbers; the selection must
        // contain this row and no other.
        const QModelIndex selected = table(QStringLiteral("t20"), QStringLiteral("a"));
        EXPECT_EQ(tree.selectionModel()->selectedRows(), QModelIndexList{selected});
        EXPECT_EQ(tree.currentIndex(), selected);
        // The value of the scroll bar itself is compared, so the view must neither jump to the
        // selection nor return to the top.
        EXPECT_EQ(tree.verticalScrollBar()->value(), scrolled);
    }
}

TEST_F(EntityListViewTest, aSpinnerStandsInForTheListUntilTheFirstOutline)
{
    // A statement that runs until stopped holds the worker, so the first
    // load waits.
    std::stop_source busy;
    // The recursion has no limit, so the query does not end by itself. It is queued before the
    // view exists, which puts the view's first load behind it on the same service.
    const auto blocker = database.service->execute(
        QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c"),
        ExecuteMode::stopOnFirstError, busy.get_token());
    EntityListView view(database.service->metadata(), navigator);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // This can be checked without a race: no outline can arrive while the query is still running.
    EXPECT_TRUE(view.spinner()->isVisible());
    // Stopping the query frees the worker, and the waiting load then fills the model without
    // another request.
    busy.request_stop();
    ASSERT_TRUE(waitUntil([&] { return view.model()->rowCount() > 0; }));
    EXPECT_FALSE(view.spinner()->isVisible());
}

} // namespace
