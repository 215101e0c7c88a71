/*
 * Drives the operation list with real SQL runs and with hand-built results, then reads back what
 * its table shows. A run publishes its result in the workbench's results model, the list follows
 * that model, and the tests look at cell text, badge colour and tooltip through the table's item
 * model. The remaining tests act as a user would, with the context menu and double clicks, and
 * watch the clipboard or the list's signal. The list has to be visible with a real size, since
 * clicks are aimed at cell rectangles.
 */
#include "execution/OperationListView.h"
#include "execution/OperationListRowFactory.h"
#include "execution/StatementResultTexts.h"

#include "database_service/ErrorResult.h"
#include "database_service/ExecuteResult.h"
#include "database_service/QueryResult.h"
#include "project/AppColor.h"
#include "widgets/BetterTable.h"

#include "support/ResultWidgetsSupport.h"
#include "support/WorkbenchRun.h"

#include <QMenu>
#include <QSignalSpy>

#include <sqlite3.h>

using namespace execution_test;

class OperationListViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("execution-widget-tests"); }

    void SetUp() override
    {
        // The height leaves free space under the few rows these tests produce, which the clicks
        // below the last row rely on.
        list.resize(900, 400);
        list.show();
    }

    [[nodiscard]] QVariant cell(int row, const QString &column, int role = Qt::DisplayRole) const
    {
        // Columns are looked up by identifier, so the checks that use this helper don't depend on
        // column order.
        BetterTable *table = list.table();
        return table->model()->data(table->model()->index(row, table->columnIndex(column)), role);
    }
    [[nodiscard]] QString text(int row, const QString &column) const { return cell(row, column).toString(); }
    [[nodiscard]] QColor badge(int row) const
    {
        return cell(row, OperationListRowFactory::statusColumn, Qt::DecorationRole).value<QColor>();
    }

    // Opens the context menu on `row` and picks the item with `title`.
    void pickMenuItem(int row, const QString &title)
    {
        BetterTable *table = list.table();
        // A negative row stands for the empty area: a point two pixels above the bottom edge of
        // the viewport. Otherwise the point is the middle of the row's cell in column 1.
        const QPoint position = row < 0 ? QPoint(10, table->viewport()->height() - 2)
                                        : table->visualRect(table->model()->index(row, 1)).center();
        // Emitting the signal directly replaces a right click. The menu must be fetched
        // afterwards, because this request is what opens it for the given position.
        emit table->customContextMenuRequested(position);
        QMenu *menu = table->tableMenu();
        // A failed assertion only leaves this helper; the calling test carries on with its next
        // line.
        ASSERT_TRUE(menu);
        for (QAction *action : menu->actions()) {
            if (action->text() == title)
                action->trigger();
        }
        menu->close();
    }

    // Must be declared before the list, which is given a pointer to the results in it. Members are
    // destroyed in reverse order, so the list goes first.
    WorkbenchRun workbench{"CREATE TABLE t(x INTEGER UNIQUE); INSERT INTO t VALUES (1), (2), (3);"};
    OperationListView list{&workbench.results};
};

TEST_F(OperationListViewTest, listsEachStatementsOutcomeWithABadge)
{
    // The table starts with 1, 2 and 3. The insert adds one row, the filter on x = 1 finds one,
    // and LIMIT 3 takes three of the four. That covers both the singular "row" and the plural
    // "rows".
    workbench.run(QStringLiteral("INSERT INTO t VALUES (4); SELECT x FROM t WHERE x = 1; SELECT x FROM t LIMIT 3;"));
    BetterTable *table = list.table();
    ASSERT_EQ(table->model()->rowCount(), 3);
    EXPECT_EQ(table->columnIdentifier(0), BetterTable::numberColumnIdentifier);
    EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Status"));
    EXPECT_EQ(table->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Message"));
    EXPECT_EQ(table->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("SQL"));
    EXPECT_EQ(text(0, BetterTable::numberColumnIdentifier), QStringLiteral("1"));
    EXPECT_EQ(text(0, OperationListRowFactory::messageColumn), QStringLiteral("Execute succeeded: 1 row changed"));
    EXPECT_EQ(text(1, OperationListRowFactory::messageColumn), QStringLiteral("Query returned: 1 row"));
    EXPECT_EQ(text(2, OperationListRowFactory::messageColumn), QStringLiteral("Query returned: 3 rows"));
    EXPECT_EQ(text(1, OperationListRowFactory::sqlColumn), QStringLiteral("SELECT x FROM t WHERE x = 1;"));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(badge(row), AppColor::systemGreen()) << row;
}

TEST_F(OperationListViewTest, showsAFailuresResultCodeAndARedBadge)
{
    // The value 1 is already in the UNIQUE column, so the insert fails. The message joins SQLite's
    // text, the statement and the extended result code; 2067 is the constraint code 19 plus 8
    // times 256.
    workbench.run(QStringLiteral("INSERT INTO t VALUES (1)"));
    ASSERT_EQ(list.table()->model()->rowCount(), 1);
    EXPECT_EQ(badge(0), AppColor::systemRed());
    EXPECT_EQ(text(0, OperationListRowFactory::messageColumn),
              QStringLiteral("UNIQUE constraint failed: t.x (INSERT INTO t VALUES (1)) (SQLITE_CONSTRAINT_UNIQUE(2067))"));

    // An empty statement's result carries one of the service's own errors.
    auto run = std::make_shared<SQLOperationResult>();
    // This error comes without SQLite's code or a statement, so the cell shows the bare text with
    // nothing in parentheses.
    run->appendResult(std::make_shared<ErrorResult>(DatabaseServiceError::emptyStatement()));
    workbench.results.setOperationResult(run);
    ASSERT_EQ(list.table()->model()->rowCount(), 1);
    EXPECT_EQ(badge(0), AppColor::systemRed());
    EXPECT_EQ(text(0, OperationListRowFactory::messageColumn), QStringLiteral("The statement is empty"));
}

TEST_F(OperationListViewTest, showsTheStatementOnOneLineCutAt400Characters)
{
    const QString written = QStringLiteral("SELECT x,\n\n      x + 1\n  FROM t\n   WHERE x > 1");
    // With SELECT and the quotes the second statement has 509 characters, more than both limits:
    // the preview stops at 400 and the table cell at 100.
    const QString longValue(500, QLatin1Char('a'));
    workbench.run(written + QStringLiteral(";\nSELECT '") + longValue + QStringLiteral("'"));
    ASSERT_EQ(workbench.statements().size(), 2u);
    const auto &results = workbench.results.operationResult()->results();
    // Each run of spaces and line breaks becomes one space. The closing semicolon belongs to the
    // statement and stays.
    EXPECT_EQ(StatementResultTexts::sqlPreview(*results.at(0)), QStringLiteral("SELECT x, x + 1 FROM t WHERE x > 1;"));
    const QString cut = StatementResultTexts::sqlPreview(*results.at(1));
    EXPECT_EQ(cut.size(), 400);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("SELECT 'aaa")));
    EXPECT_EQ(text(1, OperationListRowFactory::sqlColumn), cut.left(100)) << "the cell shows 100 characters";
}

TEST_F(OperationListViewTest, copiesTheMessageAndTheSqlWithItsLineBreaks)
{
    const QString written = QStringLiteral("SELECT x\n  FROM t\n  WHERE x = 2");
    // The blank lead, the second semicolon and the trailing space are not part of the statement,
    // so the copy starts at SELECT and ends with one semicolon. Unlike the preview, it keeps the
    // inner line breaks.
    workbench.run(QStringLiteral("\n   ") + written + QStringLiteral(";; \n"));
    pickMenuItem(0, QStringLiteral("Copy SQL"));
    EXPECT_EQ(clipboardText(), written + QStringLiteral(";"));
    pickMenuItem(0, QStringLiteral("Copy message"));
    EXPECT_EQ(clipboardText(), QStringLiteral("Query returned: 1 row"));

    // A known text on the clipboard makes an unwanted copy visible; without it, the message copied
    // just before would still be there.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    pickMenuItem(-1, QStringLiteral("Copy SQL"));
    EXPECT_EQ(clipboardText(), QStringLiteral("kept")) << "below the rows nothing is copied";
}

TEST_F(OperationListViewTest, aDoubleClickAsksForThatStatementsTab)
{
    workbench.run(QStringLiteral("SELECT 1; SELECT 2; SELECT 3;"));
    // The spy must be connected before the click, since it records only later emissions.
    QSignalSpy asked(&list, &OperationListView::selectedTabRequested);
    BetterTable *table = list.table();
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {},
                       table->visualRect(table->model()->index(2, 2)).center());
    ASSERT_EQ(asked.count(), 1);
    // The signal carries the id of the statement's result, not its row number, so the receiver can
    // find the tab without knowing the table's order.
    EXPECT_EQ(asked.at(0).at(0).value<QUuid>(), workbench.statements().at(2)->id());

    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, QPoint(10, table->viewport()->height() - 2));
    EXPECT_EQ(asked.count(), 1) << "below the last row nothing is asked";
}

TEST_F(OperationListViewTest, saysHowManyRowsAStatementChanged)
{
    // Adding 10 turns 1, 2, 3 into 11, 12, 13, so three rows change and the DELETE then finds
    // exactly one. WHERE 0 matches nothing and still reports a count of 0, while CREATE TABLE
    // changes no rows by nature and gets no count at all.
    workbench.run(QStringLiteral("UPDATE t SET x = x + 10; DELETE FROM t WHERE x = 11; UPDATE t SET x = 0 WHERE 0;"
                                 " CREATE TABLE u(y);"));
    ASSERT_EQ(list.table()->model()->rowCount(), 4);
    EXPECT_EQ(text(0, OperationListRowFactory::messageColumn), QStringLiteral("Execute succeeded: 3 rows changed"));
    EXPECT_EQ(text(1, OperationListRowFactory::messageColumn), QStringLiteral("Execute succeeded: 1 row changed"));
    EXPECT_EQ(text(2, OperationListRowFactory::messageColumn), QStringLiteral("Execute succeeded: 0 rows changed"));
    EXPECT_EQ(text(3, OperationListRowFactory::messageColumn), QStringLiteral("Execute succeeded"));
}

TEST_F(OperationListViewTest, anErrorKeepsToOneLineWithTheWholeMessageAsTooltip)
{
    // The failing statement is written over two lines with indentation, yet the message quotes it
    // on one line. The earlier SELECT 1 succeeds, which puts the error in row 1.
    workbench.run(QStringLiteral("SELECT 1;\n\n   SELECT *\n     FROM nosuch;\n"));
    ASSERT_EQ(list.table()->model()->rowCount(), 2);
    const QString message = QStringLiteral("no such table: nosuch (SELECT * FROM nosuch;) (SQLITE_ERROR(1))");
    EXPECT_EQ(text(1, OperationListRowFactory::messageColumn), message);
    EXPECT_EQ(cell(1, OperationListRowFactory::messageColumn, Qt::ToolTipRole).toString(), message);

    // A message longer than the cell's hundred characters is whole in the tooltip.
    auto run = std::make_shared<SQLOperationResult>();
    // The break and the 150 letters make 161 characters, so the cell has to both cut the text and
    // drop the line break.
    const QString longMessage = QStringLiteral("first line\n") + QString(150, QLatin1Char('m'));
    run->appendResult(std::make_shared<ErrorResult>(DatabaseServiceError::invalidStatement(longMessage)));
    workbench.results.setOperationResult(run);
    EXPECT_EQ(text(0, OperationListRowFactory::messageColumn).size(), 100);
    EXPECT_FALSE(text(0, OperationListRowFactory::messageColumn).contains(QLatin1Char('\n')));
    // Only the end is compared, which allows for words in front of the message. The line break is
    // part of the comparison, so the tooltip must keep it.
    EXPECT_TRUE(cell(0, OperationListRowFactory::messageColumn, Qt::ToolTipRole).toString().endsWith(longMessage));
}

TEST_F(OperationListViewTest, aStoppedStatementShowsAsCancelled)
{
    // The results a stopped run publishes (the service's own tests stop real
    // queries): a query whose reading was cancelled, a statement without rows
    // that SQLite reports as interrupted, and a failure for comparison.
    auto run = std::make_shared<SQLOperationResult>();
    auto query = std::make_shared<QueryResult>();
    query->setWasCancelled(true);
    auto interrupted = std::make_shared<ExecuteResult>();
    // Cancellation arrives in two forms: as a flag on a query, and as the SQLITE_INTERRUPT code on
    // a statement without rows. Both must lead to the same text and the same gray badge.
    interrupted->setError(SqliteError("interrupted", SQLITE_INTERRUPT));
    auto failed = std::make_shared<ExecuteResult>();
    failed->setError(SqliteError("no such table: nosuch", SQLITE_ERROR));
    run->appendResult(query);
    run->appendResult(interrupted);
    run->appendResult(failed);
    // The run as a whole is marked as cancelled too, but the third row must stay red: each badge
    // follows its own statement's result.
    run->setQueryWasCancelled(true);
    workbench.results.setOperationResult(run);
    ASSERT_EQ(list.table()->model()->rowCount(), 3);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(text(row, OperationListRowFactory::messageColumn), QStringLiteral("Cancelled: the run was stopped"));
        EXPECT_EQ(badge(row), AppColor::systemGray()) << row;
    }
    EXPECT_EQ(badge(2), AppColor::systemRed());
}
