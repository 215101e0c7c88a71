/*
 * Checks the widgets that present a single query result: the toolbar with its tabs, limit warnings
 * and copy menu, and the view that switches between table, log and placeholder panels. A test runs
 * SQL through the fixture's source, puts the result into a QueryResultViewModel and builds a
 * widget on the address of that model. The model is declared before the widget, so the widget is
 * destroyed first and its pointer stays valid. Child widgets are looked up by object name, and
 * some tests replace the result afterwards to see the existing widget follow.
 */
#include "execution/LogMessagesView.h"
#include "execution/QueryResultTable.h"
#include "execution/QueryResultViewModel.h"
#include "execution/ResultsToolbar.h"
#include "execution/ResultsView.h"

#include "widgets/ElidedLabel.h"
#include "widgets/PlaceholderView.h"

#include "support/ResultWidgetsSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace execution_test;

namespace {

// Returns null unless a descendant has both this object name and this widget type. Tests use the
// null to check that a button is absent, so a caller that dereferences the pointer directly relies
// on the widget being there.
template<typename Widget>
Widget *child(const QWidget &parent, const char *name)
{
    return parent.findChild<Widget *>(QString::fromLatin1(name));
}

} // namespace

class ResultsViewTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is constructed, so it is set up once
    // for the suite and not in a test body.
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("execution-widget-tests"); }
    // One column and three rows of different types. The inspector test depends on the order: row 0
    // is NULL, row 1 the three-byte blob, row 2 the text.
    ResultSource source{"CREATE TABLE t(x); INSERT INTO t VALUES (NULL), (x'010203'), ('text');"};
};

// The button and the copy action are fetched once and checked again after each new result, so the
// toolbar has to update these same objects and not replace them. The first statement has no
// semicolon and gains one when copied.
TEST_F(ResultsViewTest, theToolbarCountsRowsAndOffersToCopyTheQuery)
{
    QueryResultViewModel model;
    model.setQueryResult(source.query(QStringLiteral("SELECT x FROM t")));
    ResultsToolbar toolbar(&model, true);

    auto *query = child<QPushButton>(toolbar, "results-tab-query-result");
    ASSERT_TRUE(query);
    EXPECT_EQ(query->text(), QStringLiteral("Query result (3)"));
    EXPECT_TRUE(query->isEnabled());
    EXPECT_TRUE(child<QPushButton>(toolbar, "results-tab-explain")->isEnabled());
    EXPECT_EQ(child<QPushButton>(toolbar, "table-result-export-btn")->text(), QStringLiteral("Export Results\u2026"));
    EXPECT_TRUE(child<QPushButton>(toolbar, "table-result-export-btn")->isEnabled());
    // The toolbar has not been shown here, so isVisible() would be false for its children in any
    // case. isHidden() tells whether the warning itself was hidden.
    EXPECT_TRUE(child<ElidedLabel>(toolbar, "results-row-limit-warning")->isHidden());
    EXPECT_TRUE(child<ElidedLabel>(toolbar, "results-memory-limit-warning")->isHidden());

    // value(0) gives a null pointer for an empty menu, which the assertion below turns into a
    // plain test failure.
    QAction *copy = toolbar.queryMenu()->actions().value(0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text(), QStringLiteral("Copy query"));
    EXPECT_TRUE(copy->isVisible());
    copy->trigger();
    EXPECT_EQ(clipboardText(), QStringLiteral("SELECT x FROM t;"));
    // The statement's own text, trimmed, with exactly one semicolon.
    model.setQueryResult(source.query(QStringLiteral("\nSELECT 42 AS answer;  ")));
    copy->trigger();
    EXPECT_EQ(clipboardText(), QStringLiteral("SELECT 42 AS answer;"));

    // A default-constructed result has neither rows nor statement text, so the count drops to 0
    // and both the export button and the copy action must react.
    model.setQueryResult(std::make_shared<QueryResult>());
    EXPECT_EQ(query->text(), QStringLiteral("Query result (0)"));
    EXPECT_FALSE(child<QPushButton>(toolbar, "table-result-export-btn")->isEnabled()) << "nothing to export";
    EXPECT_FALSE(copy->isVisible()) << "a result without statement text offers nothing to copy";
}

// The limit flags are set by hand on a small three-row result, so no oversized query is needed to
// raise the warnings.
TEST_F(ResultsViewTest, theToolbarWarnsOfBothLimitsRowLimitFirst)
{
    QueryResultViewModel model;
    auto result = source.query(QStringLiteral("SELECT x FROM t"));
    result->setResultSizeExceeded(true);
    // The message shows this byte count in MB: 536870912 / 1024 / 1024 = 512.
    result->setResultMemorySizeExceeded(536870912);
    model.setQueryResult(result);
    ResultsToolbar toolbar(&model, true);
    // At this width both texts fit uncut, so the tooltips hold only the help line. The narrow case
    // below expects the full text in front of it.
    toolbar.resize(1200, 30);
    toolbar.show();

    auto *rows = child<ElidedLabel>(toolbar, "results-row-limit-warning");
    auto *memory = child<ElidedLabel>(toolbar, "results-memory-limit-warning");
    EXPECT_FALSE(rows->isHidden());
    EXPECT_FALSE(memory->isHidden());
    EXPECT_EQ(rows->text(), QStringLiteral("Result exceeded row number limit!"));
    EXPECT_EQ(memory->text(), QStringLiteral("Result exceeded memory limit of 512 MB!"));
    const QString help = QStringLiteral("See https://pelorax.app/docs/using-pelorax/limits/ for further information");
    EXPECT_EQ(rows->toolTip(), help);
    EXPECT_EQ(memory->toolTip(), help);
    auto *layout = toolbar.layout();
    EXPECT_LT(layout->indexOf(rows), layout->indexOf(memory));

    // Too narrow for both: cut with an ellipsis, the whole text in the tooltip.
    toolbar.resize(420, 30);
    // The labels get their new widths from a layout pass that may come after resize() returns, so
    // the elided state is polled.
    ASSERT_TRUE(test_support::waitFor([&] { return rows->isElided(); }));
    EXPECT_TRUE(rows->shownText().endsWith(QStringLiteral("\u2026"))) << rows->shownText().toStdString();
    EXPECT_EQ(rows->toolTip(), QStringLiteral("Result exceeded row number limit!\n") + help);
}

TEST_F(ResultsViewTest, anErrorResultDisablesTheRowTabsAndOpensOnTheError)
{
    // Selecting from a table the source does not have gives a result that carries an error. Both
    // modes below share this one result.
    const auto failed = source.selectAll(QStringLiteral("missing"));
    ASSERT_TRUE(failed && failed->hasError());
    for (const ResultsViewMode mode : {ResultsViewMode::embedded, ResultsViewMode::sheet}) {
        QueryResultViewModel model;
        model.setQueryResult(failed);
        // Only the embedded view is given an Errors tab. The sheet must still open on the error
        // panel, although it has no button that leads there.
        ResultsView view(&model, {.mode = mode, .showErrorTab = mode == ResultsViewMode::embedded});

        EXPECT_EQ(view.selectedTab(), ResultsTab::errors);
        auto *log = qobject_cast<LogMessagesView *>(view.currentPanel());
        ASSERT_TRUE(log);
        EXPECT_EQ(log->message(), failed->error()->localizedDescription());
        EXPECT_FALSE(child<QPushButton>(view, "results-tab-query-result")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(view, "results-tab-explain")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(view, "table-result-export-btn")->isEnabled());
        auto *errors = child<QPushButton>(view, "results-tab-errors");
        // The button must exist in embedded mode and be absent in a sheet. A mismatch is reported
        // without ending the test, hence the pointer check before use.
        EXPECT_EQ(errors != nullptr, mode == ResultsViewMode::embedded);
        if (errors) {
            EXPECT_TRUE(errors->isEnabled());
            EXPECT_FALSE(errors->icon().isNull());
        }
    }
}

TEST_F(ResultsViewTest, thePanelsShowThePlanAndThePlaceholdersWithoutData)
{
    const auto result = source.query(QStringLiteral("SELECT x FROM t"));
    ASSERT_TRUE(result->explain());
    // The text is copied now because the plan is removed from this same result further down.
    const QString plan = result->explain()->description();
    QueryResultViewModel model;
    model.setQueryResult(result);
    ResultsView view(&model, {});
    EXPECT_EQ(view.selectedTab(), ResultsTab::queryResult);
    EXPECT_EQ(view.currentPanel(), view.table());

    child<QPushButton>(view, "results-tab-explain")->click();
    EXPECT_EQ(view.selectedTab(), ResultsTab::explain);
    // The plan is shown by the same panel class as an error message. The cast gives null for
    // another panel, so it also checks which one is current.
    auto *log = qobject_cast<LogMessagesView *>(view.currentPanel());
    ASSERT_TRUE(log);
    EXPECT_EQ(log->message(), plan);

    // The plan is cleared in the result object the model already holds, then the result is set
    // again so that the view has an occasion to take up the change.
    result->setExplain(std::nullopt);
    model.setQueryResult(result);
    struct Case {
        const char *button;
        ResultsTab tab;
        const char *title;
    };
    // The query succeeded, so the Errors tab has nothing to list either and falls back to a
    // placeholder, as the Explain tab does without a plan.
    for (const Case c : {Case{"results-tab-explain", ResultsTab::explain, "Explain data is not available"},
                         Case{"results-tab-errors", ResultsTab::errors, "Doing great! There are no errors"}}) {
        child<QPushButton>(view, c.button)->click();
        EXPECT_EQ(view.selectedTab(), c.tab);
        auto *placeholder = qobject_cast<PlaceholderView *>(view.currentPanel());
        ASSERT_TRUE(placeholder) << c.title;
        EXPECT_EQ(placeholder->title(), QString::fromLatin1(c.title));
    }
}

TEST_F(ResultsViewTest, anEmptyResultShowsTheEmptyTableOnlyInASheet)
{
    // The last two fields are expectations. The text needs only a sheet, while the button below it
    // needs a sheet and a close handler: sheet with handler gives both, sheet without gives the
    // text alone, embedded gives neither.
    struct Case {
        ResultsViewMode mode;
        bool withClose;
        bool text;
        bool closeButton;
    };
    for (const Case c : {Case{ResultsViewMode::sheet, true, true, true}, Case{ResultsViewMode::sheet, false, true, false},
                         Case{ResultsViewMode::embedded, true, false, false}}) {
        QueryResultViewModel model;
        // WHERE 0 is false for every row, so the query succeeds with column x and no rows.
        model.setQueryResult(source.query(QStringLiteral("SELECT x FROM t WHERE 0")));
        int closed = 0;
        ResultsView view(&model, {.mode = c.mode, .onClose = c.withClose ? std::function<void()>([&] { ++closed; })
                                                                         : std::function<void()>()});
        auto *text = child<QLabel>(view, "results-table-empty");
        EXPECT_EQ(text != nullptr, c.text);
        if (text) {
            EXPECT_EQ(text->text(), QStringLiteral("The table is empty"));
        }
        auto *close = child<QPushButton>(view, "results-empty-close-btn");
        ASSERT_EQ(close != nullptr, c.closeButton);
        if (close) {
            EXPECT_EQ(close->text(), QStringLiteral("Close"));
            close->click();
            EXPECT_EQ(closed, 1);
        }
        // This other close button depends on the handler alone, so the embedded case has it too.
        // Looking it up as a QWidget keeps the check independent of the button's class.
        EXPECT_EQ(child<QWidget>(view, "result-table-close-btn") != nullptr, c.withClose);
    }
}

TEST_F(ResultsViewTest, aClickOrTheKeyboardShowsACellInTheInspector)
{
    QueryResultViewModel model;
    model.setQueryResult(source.query(QStringLiteral("SELECT x FROM t")));
    // The docs state serves as a marker: as long as shown equals it, no cell has been reported
    // through the callback.
    InspectorState shown = InspectorState::docs();
    ResultsView view(&model, {.showInspector = [&](const InspectorState &state) { shown = state; }});
    view.resize(500, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    QueryResultTable *table = view.table();
    table->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(shown, InspectorState::docs()) << "focus alone shows no cell";
    // visualRect() answers in viewport coordinates, so the click has to go to the viewport and not
    // to the table itself.
    const QPoint nullCell = table->visualRect(table->model()->index(0, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, nullCell);
    EXPECT_EQ(shown, InspectorState::cellContent(QStringLiteral("NULL"), RowFieldType::null));
    // The keyboard moves the inspector along with the selection.
    QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(shown, InspectorState::cellContent(QStringLiteral("text"), RowFieldType::string)) << "the last cell";
    // One row up from the text in row 2 is the blob in row 1.
    QTest::keyClick(table, Qt::Key_Up);
    EXPECT_EQ(shown.type(), RowFieldType::blob);

    view.selectCell({1, 0});
    EXPECT_EQ(shown, InspectorState::cellContent(QStringLiteral("BLOB [3 bytes]"), RowFieldType::blob,
                                                 QByteArray("\x01\x02\x03", 3)));
    // With three rows and one column the valid cells are rows 0 to 2 in column 0. Each of these
    // lies one step beyond an edge, and selecting it must leave the inspector alone.
    for (const QueryResultCell outside : {QueryResultCell{-1, 0}, QueryResultCell{0, -1}, QueryResultCell{3, 0},
                                          QueryResultCell{0, 1}}) {
        shown = InspectorState::docs();
        view.selectCell(outside);
        EXPECT_EQ(shown, InspectorState::docs()) << outside.row << "," << outside.column;
    }
}
