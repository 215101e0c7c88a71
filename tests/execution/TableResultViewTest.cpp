/*
 * Checks the sheet that reads one whole table and shows its rows, an empty notice or a failure
 * message. Building a TableResultView starts in the loading state; once the event loop has run and
 * the status is done, the view holds either a results view or a failure panel. The helper
 * shownSheet() takes each test through that sequence, and its close handler counts into the
 * fixture. An SQL error and an unavailable service end differently: the first is part of a result,
 * the second leaves no results view.
 */
#include "execution/QueryResultViewModel.h"
#include "execution/ResultsView.h"
#include "execution/TableResultView.h"
#include "execution/TableResultViewModel.h"

#include "support/ExecutionTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace execution_test;
using test_support::waitFor;
using Loading = TableResultViewModel::LoadingStatus;

namespace {

class TableResultViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("table-result-tests"); }

    void SetUp() override
    {
        path = folder.filePath(QStringLiteral("shop.sqlite"));
        // The items table has two rows and the table named empty has none. The row counts in the
        // tests build on this.
        createDatabase(path, "CREATE TABLE items(name, price); INSERT INTO items VALUES ('pen', 2), ('ink', 5);"
                             "CREATE TABLE empty(a);");
        service = openService(path, DatabaseID::create());
    }
    // Closes the service while the folder still exists, since the fixture's members are destroyed
    // only after this.
    void TearDown() override { service->close(); }

    // A sheet shown for `table`, its read ended.
    std::unique_ptr<TableResultView> shownSheet(const QString &table, std::weak_ptr<DatabaseService> from)
    {
        // The handler captures the fixture, which outlives the view because each test holds the
        // view in a local variable.
        auto view = std::make_unique<TableResultView>(std::move(from), table, [this] { ++closes; });
        // A new sheet must still be loading, at its small loading size, when the constructor
        // returns. The read ends later, while waitFor() polls.
        EXPECT_EQ(view->viewModel()->loading(), Loading::loading);
        EXPECT_EQ(view->size(), TableResultView::loadingSize);
        view->show();
        // Done means that the read has ended, not that it succeeded: the failure test passes
        // through here as well.
        EXPECT_TRUE(waitFor([&] { return view->viewModel()->loading() == Loading::done; }));
        return view;
    }

    QTemporaryDir folder;
    QString path;
    std::shared_ptr<DefaultDatabaseService> service;
    // Counts the calls of the close handler over all sheets of a test.
    int closes = 0;
};

TEST_F(TableResultViewTest, showsTheTableUnderItsTitleAtItsSheetSize)
{
    const auto view = shownSheet(QStringLiteral("items"), service);
    ASSERT_NE(view->resultsView(), nullptr);
    EXPECT_EQ(view->viewModel()->queryResultModel()->queryResult()->rowCount(), 2);
    // After loading, the sheet has left its loading size for the ideal one, while the minimum
    // stays a separate, fixed value.
    EXPECT_EQ(view->minimumSize(), TableResultView::minimumContentSize);
    EXPECT_EQ(view->sizeHint(), TableResultView::idealContentSize);
    EXPECT_EQ(view->size(), TableResultView::idealContentSize);
    QStringList labels;
    for (const QLabel *label : view->findChildren<QLabel *>())
        labels << label->text();
    // The title label ends in a colon and a space. On failure all label texts are printed, joined
    // by bars.
    EXPECT_TRUE(labels.contains(QStringLiteral("items: "))) << labels.join('|').toStdString();
    // The sheet offers neither the Errors tab nor the inspector.
    for (const QAbstractButton *button : view->findChildren<QAbstractButton *>())
        EXPECT_NE(button->text(), QStringLiteral("Errors"));

    auto *close = view->findChild<QToolButton *>(QStringLiteral("result-table-close-btn"));
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_EQ(closes, 1);
}

TEST_F(TableResultViewTest, anEmptyTableSaysSoAndOffersClose)
{
    const auto view = shownSheet(QStringLiteral("empty"), service);
    auto *empty = view->findChild<QLabel *>(QStringLiteral("results-table-empty"));
    ASSERT_NE(empty, nullptr);
    // isVisible() also requires visible parents, which holds here because shownSheet() has shown
    // the sheet.
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("The table is empty"));
    auto *close = view->findChild<QPushButton *>(QStringLiteral("results-empty-close-btn"));
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_EQ(closes, 1);
}

// The statement reaches the database and is refused there, so the error travels inside the result.
// The view model's own error message stays empty and no failure panel is built.
TEST_F(TableResultViewTest, aMissingTableCarriesItsStatementErrorInTheResult)
{
    const auto view = shownSheet(QStringLiteral("no such"), service);
    const auto &result = view->viewModel()->queryResultModel()->queryResult();
    ASSERT_TRUE(result->error().has_value());
    EXPECT_TRUE(result->error()->localizedDescription().contains(QStringLiteral("no such table")));
    EXPECT_FALSE(view->viewModel()->errorMessage().has_value());
    EXPECT_EQ(view->findChild<QWidget *>(QStringLiteral("table-result-failure")), nullptr);
}

TEST_F(TableResultViewTest, aReadThatCannotHappenShowsWhyWithClose)
{
    struct Case {
        const char *name;
        bool serviceGone;
        QString message;
    };
    const Case cases[] = {
        {"service gone", true, QStringLiteral("The database is no longer open.")},
        {"connection closed", false, QStringLiteral("The connection to the database is not available")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases count into the same fixture member, so it is reset to make the final 1 stand
        // for this case's button alone.
        closes = 0;
        // Left empty, this stands for a service that no longer exists. In the other case it refers
        // to a service that is closed but kept alive by the local shared pointer, so it can still
        // be locked and fails only for want of a connection.
        std::weak_ptr<DatabaseService> from;
        auto other = openService(path, DatabaseID::create());
        other->close();
        if (!c.serviceGone)
            from = other;
        const auto view = shownSheet(QStringLiteral("items"), from);
        ASSERT_EQ(view->viewModel()->errorMessage(), std::optional<QString>(c.message));
        EXPECT_EQ(view->resultsView(), nullptr);
        auto *failure = view->findChild<QWidget *>(QStringLiteral("table-result-failure"));
        ASSERT_NE(failure, nullptr);
        EXPECT_TRUE(failure->isVisible());
        QStringList labels;
        for (const QLabel *label : failure->findChildren<QLabel *>())
            labels << label->text();
        EXPECT_TRUE(labels.contains(c.message)) << labels.join('|').toStdString();
        // A read that failed must not look like a table without rows.
        EXPECT_EQ(view->findChild<QLabel *>(QStringLiteral("results-table-empty")), nullptr);
        auto *close = failure->findChild<QPushButton *>(QStringLiteral("table-result-failure-close"));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), QStringLiteral("Close"));
        close->click();
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(TableResultViewTest, everyPresentationReadsTheTableAgainIntoItsOwnModel)
{
    const auto first = shownSheet(QStringLiteral("items"), service);
    // Adds a row to the existing file without going through the service. The second sheet must
    // then count 2 + 1 = 3 rows, which it could not do from the first sheet's result.
    createDatabase(path, "INSERT INTO items VALUES ('nib', 1)");
    const auto second = shownSheet(QStringLiteral("items"), service);
    EXPECT_NE(first->viewModel()->queryResultModel()->id(), second->viewModel()->queryResultModel()->id());
    EXPECT_EQ(second->viewModel()->queryResultModel()->queryResult()->rowCount(), 3);
}

} // namespace
