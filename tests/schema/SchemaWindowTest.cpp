/*
 * Opens schema windows on real SQLite databases and checks what their widgets show: title and row
 * count, foreign key check, columns, indexes, references, the sheet with the table's SQL, and the
 * failure page. The fixture's load() creates a window, waits until its view model has loaded or
 * failed, and remembers the window for deletion in TearDown(). Tests then reach the widgets
 * through detail(), which is null after a failed load and so is checked first. Clicked links end
 * in the callback given to the window, which records the table name in `opened` instead of opening
 * anything.
 */
#include "schema/ForeignKeyCheckView.h"
#include "schema/IndexView.h"
#include "schema/ReferencesView.h"
#include "schema/SchemaDetail.h"
#include "schema/SchemaDetailViewModel.h"
#include "schema/SchemaSectionTable.h"
#include "schema/SchemaTableView.h"
#include "schema/SchemaWindow.h"
#include "schema/TableDDLView.h"

#include "database_service/DatabaseMetadataService.h"
#include "project/SQLEditorContent.h"
#include "sqlparser/DefaultSQLFormatter.h"
#include "widgets/PlaceholderView.h"

#include "support/SchemaTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using schema_test::TestDatabase;

namespace {

// The tables each set up a case for the tests below. UNIQUE(a, b) is a constraint over two
// columns, tree refers to itself, and broken names a column that parent does not have, which
// SQLite accepts at creation and reports only when the key is checked. Dropping docs_content takes
// away a table that the fts5 table stores its rows in, so docs stays in the schema but cannot be
// counted.
const char *const shopSchema = R"sql(
CREATE TABLE customers(id INTEGER PRIMARY KEY, email TEXT NOT NULL, nick TEXT UNIQUE, code TEXT, a INT, b INT,
                       UNIQUE(a, b));
CREATE UNIQUE INDEX customers_code ON customers(code);
CREATE TABLE orders(id INTEGER PRIMARY KEY, customer_id INTEGER REFERENCES customers(id) ON DELETE CASCADE,
                    note TEXT DEFAULT 'none', amount);
CREATE INDEX orders_pair ON orders(customer_id, note DESC);
CREATE TABLE tree(id INTEGER PRIMARY KEY, parent INTEGER REFERENCES tree(id));
CREATE TABLE parent(a);
CREATE TABLE broken(x REFERENCES parent(nosuch));
CREATE VIRTUAL TABLE docs USING fts5(body);
INSERT INTO docs VALUES ('x');
DROP TABLE docs_content;
)sql";

class SchemaWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("SchemaWindowTest"); }

    void TearDown() override
    {
        // A window that has freed itself has left a null pointer here, and deleting null does
        // nothing. The databases are locals of the test body and are gone by now, so a window must
        // bear being deleted after its TestDatabase.
        for (const QPointer<SchemaWindow> &window : windows)
            delete window.data();
        test_support::drainEvents();
    }

    // A loaded (or failed) window of `table`; its links are recorded in `opened`.
    SchemaWindow *load(TestDatabase &database, const QString &table)
    {
        // The callback captures the fixture, which is sound because TearDown() deletes the windows
        // while the fixture still exists. Names are appended, so `opened` keeps the order of the
        // clicks across all windows of a test.
        auto *window = new SchemaWindow(database.service->metadata(), table,
                                        [this](const std::shared_ptr<DatabaseMetadataService> &metadata,
                                               const QString &name) {
                                            EXPECT_NE(metadata, nullptr);
                                            opened.append(name);
                                        });
        windows.append(window);
        const auto done = [window] {
            const auto state = window->viewModel().state();
            return state == SchemaDetailViewModel::State::loaded || state == SchemaDetailViewModel::State::failed;
        };
        // Failure counts as an end too, or a test of a missing table would wait for the timeout.
        // EXPECT is used because ASSERT cannot return from a function that has a return value.
        EXPECT_TRUE(test_support::waitFor(done));
        return window;
    }

    // Clicks the link of a link cell, as the user would.
    static void clickLink(SchemaSectionTable *table, int row, int column)
    {
        QWidget *window = table->window();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The click goes to the viewport, so the cell must lie inside it. Scrolling has to come
        // before linkRect(), because it moves the cell and would leave an earlier rectangle
        // pointing at another place. The window is shown first so that the table has its real
        // geometry.
        table->scrollToItem(table->item(row, column));
        const QRect link = table->linkRect(row, column);
        ASSERT_FALSE(link.isEmpty());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, link.center());
    }

    // Gives an empty string for a missing item as well as for an empty cell, so a comparison with
    // QString() does not prove that the item exists.
    static QString cellText(SchemaSectionTable *table, int row, int column)
    {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QString();
    }
    // Reads the flag that a cell keeps under Qt::UserRole. A missing item counts as unmarked, so
    // an expected false also passes for a row that is not there.
    static bool mark(SchemaSectionTable *table, int row, int column)
    {
        const QTableWidgetItem *item = table->item(row, column);
        return item && item->data(Qt::UserRole).toBool();
    }
    // Returns -1 for an unknown name. The two helpers above turn that row into an empty text or
    // false, so a wrong name can go unnoticed where false is expected.
    static int rowNamed(SchemaSectionTable *table, const QString &name)
    {
        for (int row = 0; row < table->rowCount(); ++row)
            if (cellText(table, row, SchemaTableView::nameColumn) == name)
                return row;
        return -1;
    }

    QList<QPointer<SchemaWindow>> windows;
    QStringList opened;
};

TEST_F(SchemaWindowTest, theTitleCountsTheRowsOnceTheyAreCounted)
{
    const struct {
        const char *sql;
        const char *title;
    } cases[] = {
        {"CREATE TABLE t(a);", "Table: t (0 rows)"},
        {"CREATE TABLE t(a); INSERT INTO t VALUES (1);", "Table: t (1 row)"},
        {"CREATE TABLE t(a); INSERT INTO t VALUES (1), (2);", "Table: t (2 rows)"},
    };
    for (const auto &entry : cases) {
        TestDatabase database(entry.sql);
        SchemaWindow *window = load(database, QStringLiteral("t"));
        ASSERT_NE(window->detail(), nullptr);
        QLabel *title = window->detail()->schemaTable()->title();
        // The count is answered separately from the schema, so the title may still lack it when
        // load() returns; the test therefore waits for the text. The singular is used for exactly
        // 1, while 0 takes the plural.
        EXPECT_TRUE(test_support::waitFor([&] { return title->text() == QString::fromUtf8(entry.title); }))
            << title->text().toStdString();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("t"));
    }
}

TEST_F(SchemaWindowTest, aTableThatCannotBeCountedShowsNoCount)
{
    TestDatabase database(shopSchema);
    SchemaWindow *window = load(database, QStringLiteral("docs"));
    ASSERT_NE(window->detail(), nullptr);
    // The count is asked for before the schema, so its answer is in.
    test_support::drainEvents();
    // An unknown count is nullopt, not 0, which would pass for an empty table; the title then
    // leaves out the brackets altogether.
    EXPECT_EQ(window->viewModel().rowCount(), std::nullopt);
    EXPECT_EQ(window->detail()->schemaTable()->title()->text(), QStringLiteral("Table: docs"));
}

TEST_F(SchemaWindowTest, theForeignKeyCheckShowsItsOutcome)
{
    // The rows are added after the shop schema, whose customers table is empty, so each inserted
    // customer_id is one violation: 7 gives one, 7 and 8 give two. The inserts succeed because
    // SQLite does not enforce foreign keys by default.
    const struct {
        const char *rows;
        const char *text;
    } cases[] = {
        {"", ""},
        {"INSERT INTO orders(customer_id) VALUES (7);", "There are 1 violation"},
        {"INSERT INTO orders(customer_id) VALUES (7), (8);", "There are 2 violations"},
    };
    for (const auto &entry : cases) {
        TestDatabase database((QByteArray(shopSchema) + entry.rows).constData());
        SchemaWindow *window = load(database, QStringLiteral("orders"));
        ASSERT_NE(window->detail(), nullptr);
        ForeignKeyCheckView *check = window->detail()->schemaTable()->foreignKeyCheck();
        EXPECT_EQ(check->text(), QString::fromUtf8(entry.text));
        // The window is never shown here, so isVisible() would be false in every case; isHidden()
        // tells whether the view itself was hidden for lack of anything to report.
        EXPECT_EQ(check->isHidden(), QByteArray(entry.text).isEmpty());
        if (!check->isHidden()) {
            EXPECT_EQ(check->toolTip(), QStringLiteral("Run PRAGMA foreign_key_check('orders'); for more information"));
        }
    }
}

TEST_F(SchemaWindowTest, aFailedForeignKeyCheckShowsItsErrorWhileThePointerRestsOnIt)
{
    TestDatabase database(shopSchema);
    SchemaWindow *window = load(database, QStringLiteral("broken"));
    ASSERT_NE(window->detail(), nullptr);
    ForeignKeyCheckView *check = window->detail()->schemaTable()->foreignKeyCheck();
    EXPECT_EQ(check->text(), QStringLiteral("Table is invalid: foreign key check failed"));
    EXPECT_EQ(check->toolTip(), QStringLiteral("PRAGMA foreign_key_check('broken'); returned an error, the foreign "
                                               "key definition is not correct."));
    window->show();
    // The events are made by hand, so the test does not depend on where the real pointer is.
    // sendEvent() delivers them before it returns, so the popover must exist right after the enter
    // event and be gone right after the leave event.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(check, &enter);
    ASSERT_NE(check->popover(), nullptr);
    const auto *popover = qobject_cast<QLabel *>(check->popover());
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->text().contains(QStringLiteral("foreign key mismatch"))) << popover->text().toStdString();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(check, &leave);
    EXPECT_EQ(check->popover(), nullptr);
}

TEST_F(SchemaWindowTest, theColumnsShowTheirTypesDefaultsKeysAndForeignKeys)
{
    TestDatabase database(shopSchema);
    SchemaWindow *window = load(database, QStringLiteral("orders"));
    ASSERT_NE(window->detail(), nullptr);
    SchemaSectionTable *table = window->detail()->schemaTable()->table();
    ASSERT_EQ(table->rowCount(), 4);
    const int id = rowNamed(table, QStringLiteral("id"));
    const int customer = rowNamed(table, QStringLiteral("customer_id"));
    const int note = rowNamed(table, QStringLiteral("note"));
    const int amount = rowNamed(table, QStringLiteral("amount"));
    EXPECT_TRUE(mark(table, id, SchemaTableView::nameColumn));
    EXPECT_FALSE(mark(table, customer, SchemaTableView::nameColumn));
    EXPECT_EQ(cellText(table, customer, SchemaTableView::declaredTypeColumn), QStringLiteral("INTEGER"));
    EXPECT_EQ(cellText(table, note, SchemaTableView::affinityColumn), QStringLiteral("TEXT"));
    // The declared type is shown as written, here empty, while the affinity is still worked out: a
    // column without a type has BLOB affinity.
    EXPECT_EQ(cellText(table, amount, SchemaTableView::declaredTypeColumn), QString());
    EXPECT_EQ(cellText(table, amount, SchemaTableView::affinityColumn), QStringLiteral("BLOB"));
    // The default is kept as SQL text, quotes included, so the string 'none' cannot be confused
    // with the dash that marks a column without a default.
    EXPECT_EQ(cellText(table, note, SchemaTableView::defaultColumn), QStringLiteral("'none'"));
    EXPECT_EQ(cellText(table, amount, SchemaTableView::defaultColumn), QStringLiteral("-"));
    EXPECT_EQ(table->item(amount, SchemaTableView::defaultColumn)->toolTip(), QStringLiteral("-"));
    EXPECT_EQ(cellText(table, note, SchemaTableView::foreignKeyColumn), QStringLiteral("-"));

    QTableWidgetItem *key = table->item(customer, SchemaTableView::foreignKeyColumn);
    ASSERT_NE(key, nullptr);
    // The cell keeps its clickable part and the text behind it in separate roles, so that only
    // customers[id] acts as a link. The schema gives no ON UPDATE clause, so SQLite's default, NO
    // ACTION, is shown.
    EXPECT_EQ(key->data(SchemaSectionTable::LinkRole).toString(), QStringLiteral("customers[id]"));
    EXPECT_EQ(key->data(SchemaSectionTable::TrailingTextRole).toString(),
              QStringLiteral(" | on update: NO ACTION | on delete: CASCADE"));
    EXPECT_EQ(table->cellWidget(customer, SchemaTableView::foreignKeyColumn), nullptr);
    clickLink(table, customer, SchemaTableView::foreignKeyColumn);
    EXPECT_EQ(opened, QStringList{QStringLiteral("customers")});
}

// A name is shown as it is: "&" is no mnemonic marker.
TEST_F(SchemaWindowTest, linksShowAnAmpersandInATableName)
{
    TestDatabase database("CREATE TABLE \"R&D\"(id INTEGER PRIMARY KEY);"
                          "CREATE TABLE work(id INTEGER PRIMARY KEY, team REFERENCES \"R&D\"(id));");
    SchemaWindow *window = load(database, QStringLiteral("work"));
    ASSERT_NE(window->detail(), nullptr);
    SchemaSectionTable *table = window->detail()->schemaTable()->table();
    const int team = rowNamed(table, QStringLiteral("team"));
    EXPECT_EQ(table->item(team, SchemaTableView::foreignKeyColumn)->data(SchemaSectionTable::LinkRole).toString(),
              QStringLiteral("R&D[id]"));
    EXPECT_TRUE(window->findChildren<QPushButton *>(QStringLiteral("foreign-key-link")).isEmpty());
    clickLink(table, team, SchemaTableView::foreignKeyColumn);
    EXPECT_EQ(opened, QStringList{QStringLiteral("R&D")});

    SchemaWindow *parent = load(database, QStringLiteral("R&D"));
    ASSERT_NE(parent->detail(), nullptr);
    SchemaSectionTable *references = parent->detail()->referencesView()->table();
    ASSERT_NE(references, nullptr);
    EXPECT_EQ(references->item(0, ReferencesView::fromTableColumn)->data(SchemaSectionTable::LinkRole).toString(),
              QStringLiteral("work"));
}

TEST_F(SchemaWindowTest, aSelfReferenceOpensTheSameTableAgain)
{
    TestDatabase database(shopSchema);
    SchemaWindow *window = load(database, QStringLiteral("tree"));
    ASSERT_NE(window->detail(), nullptr);
    SchemaSectionTable *table = window->detail()->schemaTable()->table();
    clickLink(table, rowNamed(table, QStringLiteral("parent")), SchemaTableView::foreignKeyColumn);

    SchemaSectionTable *references = window->detail()->referencesView()->table();
    ASSERT_NE(references, nullptr);
    ASSERT_EQ(references->rowCount(), 1);
    EXPECT_EQ(references->item(0, ReferencesView::fromTableColumn)->data(SchemaSectionTable::LinkRole).toString(),
              QStringLiteral("tree"));
    clickLink(references, 0, ReferencesView::fromTableColumn);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("tree"), QStringLiteral("tree")}));
}

// Unique means the column alone admits no duplicates; NOT NULL says nothing
// about that.
TEST_F(SchemaWindowTest, uniqueComesFromAUniqueIndexOrTheOnlyPrimaryKeyColumn)
{
    TestDatabase database(shopSchema);
    SchemaWindow *window = load(database, QStringLiteral("customers"));
    ASSERT_NE(window->detail(), nullptr);
    SchemaSectionTable *table = window->detail()->schemaTable()->table();
    // The primary key id is unique but not marked NOT NULL, since the declaration does not say so,
    // and email shows the opposite. nick gets its index from the UNIQUE constraint, code from a
    // separate CREATE UNIQUE INDEX. The columns a and b are unique only as a pair: (1, 1) and (1,
    // 2) may both exist, so neither is marked.
    const struct {
        const char *column;
        bool notNull;
        bool unique;
    } cases[] = {
        {"id", false, true},     {"email", true, false}, {"nick", false, true},
        {"code", false, true},   {"a", false, false},    {"b", false, false},
    };
    for (const auto &entry : cases) {
        const int row = rowNamed(table, QString::fromUtf8(entry.column));
        // Without this check a missing row would read as unmarked and satisfy the cases that
        // expect false, as a and b do in both columns.
        ASSERT_GE(row, 0) << entry.column;
        EXPECT_EQ(mark(table, row, SchemaTableView::notNullColumn), entry.notNull) << entry.column;
        EXPECT_EQ(mark(table, row, SchemaTableView::uniqueColumn), entry.unique) << entry.column;
    }
}

TEST_F(SchemaWindowTest, indexRowsCarryTheirIndexOnEveryColumnAndNameTheRowId)
{
    TestDatabase database(shopSchema);
    SchemaWindow *window = load(database, QStringLiteral("orders"));
    ASSERT_NE(window->detail(), nullptr);
    // An INTEGER PRIMARY KEY is the rowid itself and gets no index of its own, so orders_pair is
    // the single index of this table. Its two key columns and the rowid make three rows, the last
    // one not a key column.
    SchemaSectionTable *table = window->detail()->indexView()->table();
    // index_xinfo lists the key columns and then the row id.
    ASSERT_EQ(table->rowCount(), 3);
    const QStringList columns{QStringLiteral("customer_id"), QStringLiteral("note"), QStringLiteral("rowId")};
    const bool descending[] = {false, true, false};
    const bool keyColumn[] = {true, true, false};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(cellText(table, row, IndexView::indexNameColumn), QStringLiteral("orders_pair"));
        EXPECT_FALSE(mark(table, row, IndexView::uniqueColumn));
        EXPECT_EQ(cellText(table, row, IndexView::columnNameColumn), columns.at(row));
        EXPECT_EQ(mark(table, row, IndexView::descendingColumn), descending[row]);
        EXPECT_EQ(mark(table, row, IndexView::keyColumn), keyColumn[row]);
    }
    EXPECT_EQ(cellText(table, 0, IndexView::collationColumn), QStringLiteral("BINARY"));

    // An index without columns gives no row.
    IndexInfo empty;
    empty.indexName = QStringLiteral("empty");
    EXPECT_TRUE(IndexInfoRowGenerator{{empty}}.rows().isEmpty());
}

TEST_F(SchemaWindowTest, referencesListTheReferringColumnsOrNothing)
{
    TestDatabase database(shopSchema);
    SchemaWindow *customers = load(database, QStringLiteral("customers"));
    ASSERT_NE(customers->detail(), nullptr);
    SchemaSectionTable *table = customers->detail()->referencesView()->table();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(cellText(table, 0, ReferencesView::columnColumn), QStringLiteral("id"));
    EXPECT_EQ(cellText(table, 0, ReferencesView::fromColumnColumn), QStringLiteral("customer_id"));
    EXPECT_EQ(table->item(0, ReferencesView::fromTableColumn)->data(SchemaSectionTable::LinkRole).toString(),
              QStringLiteral("orders"));
    EXPECT_EQ(table->cellWidget(0, ReferencesView::fromTableColumn), nullptr);
    clickLink(table, 0, ReferencesView::fromTableColumn);
    EXPECT_EQ(opened, QStringList{QStringLiteral("orders")});

    SchemaWindow *orders = load(database, QStringLiteral("orders"));
    ASSERT_NE(orders->detail(), nullptr);
    // No table of the shop schema refers to orders, so the view builds no table and hides itself
    // instead of showing an empty one.
    EXPECT_EQ(orders->detail()->referencesView()->table(), nullptr);
    EXPECT_TRUE(orders->detail()->referencesView()->isHidden());
}

TEST_F(SchemaWindowTest, theDDLSheetShowsTheFormattedStatementOrTheStoredOne)
{
    TestDatabase database(shopSchema);
    SchemaWindow *window = load(database, QStringLiteral("orders"));
    ASSERT_NE(window->detail(), nullptr);
    const QString stored = *window->viewModel().tableInfo().storedDDL;
    window->detail()->schemaTable()->showSQLButton()->click();
    QDialog *sheet = window->detail()->ddlSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->size(), QSize(800, 500));
    auto *view = sheet->findChild<TableDDLView *>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->content(), nullptr);
    // The expected text comes from running the same formatter on the stored SQL. format() returns
    // a variant, and std::get throws if it does not hold the string, so the statement must be one
    // that the formatter can handle.
    DefaultSQLFormatter formatter(stored.toStdU16String());
    EXPECT_EQ(view->content()->sql(), QString::fromStdU16String(std::get<std::u16string>(formatter.format())));
    // Shows that formatting changed the statement; if it had not, the comparison above would also
    // pass for a view that shows the stored text.
    EXPECT_NE(view->content()->sql(), stored);
    view->closeButton()->click();
    // Closing the sheet does not have to free it at once; the drained events let that finish
    // before ddlSheet() is expected to be null.
    test_support::drainEvents();
    EXPECT_EQ(window->detail()->ddlSheet(), nullptr);

    // A statement the formatter passes through is shown as stored.
    SchemaWindow *docs = load(database, QStringLiteral("docs"));
    ASSERT_NE(docs->detail(), nullptr);
    docs->detail()->showDDL();
    auto *virtualView = docs->detail()->ddlSheet()->findChild<TableDDLView *>();
    EXPECT_EQ(virtualView->content()->sql(), *docs->viewModel().tableInfo().storedDDL);
    docs->detail()->ddlSheet()->reject();

    // Without stored SQL the sheet says so and can still be closed.
    TableDDLView missing(TableInfo{QStringLiteral("none"), {}, std::nullopt, 0}, nullptr);
    // Built directly from a TableInfo whose storedDDL is nullopt. There is no editor then, so
    // content() is null and must be checked before use.
    EXPECT_EQ(missing.content(), nullptr);
    auto *notice = missing.findChild<PlaceholderView *>(QStringLiteral("table-sql-missing"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title(), QStringLiteral("No SQL stored for this table"));
    EXPECT_EQ(missing.closeButton()->text(), QStringLiteral("Close"));
}

TEST_F(SchemaWindowTest, aFailedLoadNamesTheTableAndShowsTheError)
{
    TestDatabase database(shopSchema);
    // No table of this name exists, so the load ends in the failed state: detail() stays null and
    // failure() takes its place.
    SchemaWindow *window = load(database, QStringLiteral("missing"));
    EXPECT_EQ(window->detail(), nullptr);
    ASSERT_NE(window->failure(), nullptr);
    EXPECT_EQ(window->failure()->title(), QStringLiteral("Unable to retrieve schema information for 'missing'"));
    EXPECT_EQ(window->failure()->subtitle(), QStringLiteral("unable to resolve table schema information"));
}

TEST_F(SchemaWindowTest, aClosedWindowIsFreed)
{
    TestDatabase database(shopSchema);
    QPointer<SchemaWindow> window = load(database, QStringLiteral("orders"));
    window->show();
    window->close();
    // The window is freed by closing it, at the latest while the events are drained. The fixture's
    // own QPointer to it becomes null as well, which keeps TearDown() from deleting it a second
    // time.
    test_support::drainEvents();
    EXPECT_TRUE(window.isNull());
}

} // namespace
