#pragma once

#include "execution/OperationResultsViewModel.h"
#include "execution/WorkbenchViewModel.h"

#include "ExecutionTestSupport.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace execution_test {

// A workbench's view model and results holder over a real database file in a
// temporary folder: run() runs a whole editor text as the run button does,
// without confirmation, and waits for its results to be published.
class WorkbenchRun {
public:
    explicit WorkbenchRun(const char *schema = "", ExecuteMode mode = ExecuteMode::ignoreErrors)
    {
        path_ = folder_.filePath(QStringLiteral("workbench.sqlite"));
        createDatabase(path_, schema);
        service_ = openService(path_, database_);
        tab_ = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("Query"));
        viewModel.setWarningBar(&warningBar);
        viewModel.setModel(&results);
        viewModel.setTabItem(tab_);
        viewModel.setDatabaseID(database_);
        viewModel.setEditorWarnOnDestructiveStatements(RunMode::quiet);
        viewModel.setEditorErrorExecutionMode(mode);
        viewModel.setDatabaseServiceAccessor([this] { return std::static_pointer_cast<DatabaseService>(service_); });
        viewModel.setNotificationCallback([](const DatabaseID &, const QSet<QString> &) {});
    }

    ~WorkbenchRun()
    {
        viewModel.cancel();
        test_support::waitFor([this] { return viewModel.runActionsEnabled(); });
        service_->close();
        test_support::drainEvents();
    }

    // Runs `sql` as the whole editor text and waits until the run stopped.
    void run(const QString &sql)
    {
        tab_->setSql(sql);
        viewModel.executeAll();
        EXPECT_TRUE(test_support::waitFor(
            [this] { return viewModel.databaseQueryInProgress() == ExecutionProgress::stopped; }));
        test_support::drainEvents();
    }

    // The statement results of the latest run.
    [[nodiscard]] const SQLOperationResult::Results &statements() const
    {
        return results.operationResult()->results();
    }

    WarningBar warningBar;
    OperationResultsViewModel results;
    WorkbenchViewModel viewModel;

private:
    QTemporaryDir folder_;
    QString path_;
    DatabaseID database_ = DatabaseID::create();
    std::shared_ptr<DefaultDatabaseService> service_;
    std::shared_ptr<SQLEditorContent> tab_;
};

} // namespace execution_test
