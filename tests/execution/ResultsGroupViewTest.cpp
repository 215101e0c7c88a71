/*
 * Tests the results area as a whole: SQL run in the workbench becomes an operation list plus one
 * tab for each query result that has rows. The tests cover which statements get a tab, how tabs
 * are labelled, which one is selected after a run, and how closing or hiding the area clears the
 * shared results model. Tabs are matched to statements by the result's id. Each test creates its
 * group before running SQL, so the group receives the results as changes in the model.
 */
#include "execution/OperationListView.h"
#include "execution/ResultsGroupView.h"
#include "execution/ResultsView.h"
#include "execution/SingleResultView.h"

#include "widgets/BetterTable.h"

#include "support/WorkbenchRun.h"

#include <QTabWidget>
#include <QToolButton>

using namespace execution_test;

namespace {

QStringList tabLabels(const ResultsGroupView &group)
{
    QStringList labels;
    for (int index = 0; index < group.tabs()->count(); ++index)
        labels << group.tabs()->tabText(index);
    return labels;
}

} // namespace

class ResultsGroupViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("execution-widget-tests"); }

    // A results group wired to the workbench as the workbench wires it.
    std::unique_ptr<ResultsGroupView> makeGroup()
    {
        auto group = std::make_unique<ResultsGroupView>(
            &workbench.results, [this](const InspectorState &state) { inspector = state; },
            workbench.viewModel.queryResultTabVisible());
        ResultsGroupView *raw = group.get();
        // The group is the connection's context object, so the connection ends when the group is
        // destroyed and the raw pointer is not used after that.
        QObject::connect(&workbench.viewModel, &WorkbenchViewModel::queryResultTabVisibleChanged, raw,
                         [this, raw] { raw->setQueryResultTabVisible(workbench.viewModel.queryResultTabVisible()); });
        group->resize(800, 400);
        group->show();
        return group;
    }

    WorkbenchRun workbench{"CREATE TABLE t(x INTEGER UNIQUE, y); INSERT INTO t VALUES (1, 'a'), (2, NULL);"};
    InspectorState inspector;
};

TEST_F(ResultsGroupViewTest, showsThePlaceholderUntilARunHasResults)
{
    const auto group = makeGroup();
    EXPECT_FALSE(group->showsTabs());
    workbench.run(QStringLiteral("SELECT x FROM t"));
    EXPECT_TRUE(group->showsTabs());
}

TEST_F(ResultsGroupViewTest, numbersResultTabsByTheStatementsPositionInTheRun)
{
    const auto group = makeGroup();
    // The UPDATE comes first and gets no tab, so the only result tab is number 2 and no "Result:
    // 1" exists. The number thus matches the statement's row in the operation list.
    workbench.run(QStringLiteral("UPDATE t SET y = 'b' WHERE x = 2; SELECT x FROM t;"));
    EXPECT_EQ(tabLabels(*group), (QStringList{QStringLiteral("Operation list"), QStringLiteral("Result: 2")}));
}

TEST_F(ResultsGroupViewTest, showsTenResultTabsAtMost)
{
    const auto group = makeGroup();
    // Twelve queries would give twelve result tabs; the first ten are kept, which makes eleven
    // tabs with the operation list.
    workbench.run(QStringLiteral("SELECT 1;").repeated(12));
    QStringList expected{QStringLiteral("Operation list")};
    for (int position = 1; position <= 10; ++position)
        expected << QStringLiteral("Result: %1").arg(position);
    EXPECT_EQ(tabLabels(*group), expected);
}

TEST_F(ResultsGroupViewTest, givesNoTabToAnEmptyOrFailingSelect)
{
    const auto group = makeGroup();
    // No x is above 5, so the first query is empty, and the second names an unknown column. The
    // run goes on after that failure, and the third query keeps its position as its number.
    workbench.run(QStringLiteral("SELECT x FROM t WHERE x > 5; SELECT nothing FROM t; SELECT x FROM t;"));
    ASSERT_EQ(workbench.statements().size(), 3u);
    EXPECT_EQ(tabLabels(*group), (QStringList{QStringLiteral("Operation list"), QStringLiteral("Result: 3")}));
}

// The tab a run selects by itself: the only query result's tab when it has
// one, else the operation list, never an identifier no tab carries.
TEST_F(ResultsGroupViewTest, selectsTheOnlyQueryResultOrElseTheOperationList)
{
    struct Case {
        const char *sql;
        int resultIndex; // the statement whose tab is selected; -1 for the operation list
    };
    const Case cases[] = {
        {"SELECT x FROM t", 0},
        {"UPDATE t SET y = 'c'; SELECT x FROM t;", 1},
        {"SELECT x FROM t WHERE x > 5", -1},
        {"SELECT nothing FROM t", -1},
        {"SELECT x FROM t; SELECT y FROM t;", -1},
        {"UPDATE t SET y = 'd'", -1},
    };
    // One group serves all cases, so each run also has to replace the selection left by the run
    // before it.
    const auto group = makeGroup();
    for (const Case &c : cases) {
        workbench.run(QString::fromLatin1(c.sql));
        const QUuid expected = c.resultIndex < 0 ? ResultsGroupView::operationListTabID()
                                                 : workbench.statements().at(std::size_t(c.resultIndex))->id();
        EXPECT_EQ(group->selectedTab(), expected) << c.sql;
        // The operation list sits at index 0. Checking the index as well as the id shows that the
        // tab widget really follows the selected identifier.
        EXPECT_EQ(group->tabs()->currentIndex() == 0, c.resultIndex < 0) << c.sql;
    }
}

TEST_F(ResultsGroupViewTest, aDoubleClickInTheOperationListSelectsThatResultsTab)
{
    const auto group = makeGroup();
    workbench.run(QStringLiteral("SELECT x FROM t; UPDATE t SET y = 'e'; SELECT y FROM t;"));
    // Two queries have results, so the run selects the operation list, and the change that follows
    // can only come from selectResult.
    ASSERT_EQ(group->tabs()->currentIndex(), 0);
    group->operationList()->selectResult(2);
    EXPECT_EQ(group->selectedTab(), workbench.statements().at(2)->id());
    EXPECT_EQ(group->tabs()->tabText(group->tabs()->currentIndex()), QStringLiteral("Result: 3"));
    // The UPDATE's id belongs to no tab. The selection moves from the third result back to the
    // operation list and does not stay where it was.
    group->operationList()->selectResult(1);
    EXPECT_EQ(group->selectedTab(), ResultsGroupView::operationListTabID()) << "an UPDATE has no tab";
}

TEST_F(ResultsGroupViewTest, theCloseButtonEmptiesTheWholeArea)
{
    const auto group = makeGroup();
    workbench.run(QStringLiteral("SELECT x FROM t"));
    SingleResultView *tab = group->resultTab(workbench.statements().at(0)->id());
    ASSERT_TRUE(tab && tab->resultsView());
    auto *close = tab->findChild<QToolButton *>(QStringLiteral("result-table-close-btn"));
    ASSERT_TRUE(close);
    close->click();
    // Lets pending events run after the click, so that the checks see the finished state.
    test_support::drainEvents();
    EXPECT_FALSE(group->showsTabs());
    EXPECT_FALSE(workbench.results.hasDisplayableResult());
    // The operation list's tab remains in the tab widget even while the placeholder is shown; only
    // the result tabs are removed.
    EXPECT_EQ(group->tabs()->count(), 1);
}

TEST_F(ResultsGroupViewTest, leavingTheWorkbenchEmptiesTheResults)
{
    const auto group = makeGroup();
    workbench.run(QStringLiteral("SELECT x FROM t"));
    ASSERT_TRUE(workbench.results.hasDisplayableResult());
    // Hiding the group stands for leaving the workbench. The model is expected to be empty at
    // once, without waiting for events.
    group->hide();
    EXPECT_FALSE(workbench.results.hasDisplayableResult());
}

TEST_F(ResultsGroupViewTest, aClickOnAResultCellReachesTheInspector)
{
    const auto group = makeGroup();
    workbench.run(QStringLiteral("SELECT y FROM t ORDER BY x"));
    SingleResultView *tab = group->resultTab(workbench.statements().at(0)->id());
    ASSERT_TRUE(tab && tab->resultsView());
    // Ordered by x, row 1 is the one with x = 2, whose y is NULL. The inspector receives the text
    // "NULL" together with the null type, which sets it apart from a string with the same letters.
    tab->resultsView()->selectCell({1, 0});
    EXPECT_EQ(inspector, InspectorState::cellContent(QStringLiteral("NULL"), RowFieldType::null));
}
