#pragma once

#include "project/InspectorState.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class LogMessagesView;
class OperationResultsViewModel;
class QueryResultViewModel;
class ResultsView;
class StatementResult;

// One result tab of the results area. It loads its statement result into a
// query result view model of its own and shows it in the results view, whose
// close button empties the whole results area; an empty statement's error is
// shown as text. GUI thread.
class SingleResultView : public QWidget
{
    Q_OBJECT

public:
    using ShowInspector = std::function<void(const InspectorState &)>;

    // `model` is the workbench's results holder, which the close button
    // clears; `showInspector` receives the cell a click selects.
    SingleResultView(OperationResultsViewModel *model, std::shared_ptr<StatementResult> result,
                     ShowInspector showInspector, QWidget *parent = nullptr);
    ~SingleResultView() override;

    [[nodiscard]] const std::shared_ptr<StatementResult> &result() const noexcept { return m_result; }
    [[nodiscard]] QueryResultViewModel *viewModel() const noexcept { return m_viewModel; }
    // The results view, or null when the result has nothing to show.
    [[nodiscard]] ResultsView *resultsView() const noexcept { return m_resultsView; }

private:
    QPointer<OperationResultsViewModel> m_model;
    std::shared_ptr<StatementResult> m_result;
    QueryResultViewModel *m_viewModel;
    ResultsView *m_resultsView = nullptr;
};
