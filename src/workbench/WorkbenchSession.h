#pragma once

#include <QObject>

class OperationResultsViewModel;
class WorkbenchViewModel;

// What one editor tab of a database keeps while its widgets come and go: the
// view model that runs its SQL and the results of its latest run. The
// window's workbench sessions own it, so a run goes on while its tab is
// hidden or another database is shown. A session that is ended while a
// main view still shows it goes once that view has released it. GUI thread.
class WorkbenchSession : public QObject
{
    Q_OBJECT

public:
    explicit WorkbenchSession(QObject *parent = nullptr);
    ~WorkbenchSession() override;

    [[nodiscard]] WorkbenchViewModel &viewModel() const noexcept { return *m_viewModel; }
    [[nodiscard]] OperationResultsViewModel &results() const noexcept { return *m_results; }

    // A main view shows the session from hold() to release().
    void hold() noexcept { ++m_holders; }
    void release();
    // Ends the session: it goes now, or when its last holder releases it.
    void retire();

private:
    OperationResultsViewModel *m_results;
    WorkbenchViewModel *m_viewModel;
    int m_holders = 0;
    bool m_retired = false;
};
