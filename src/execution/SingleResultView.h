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

// One result tab of the results area. When it first comes on show it loads
// its statement result into a query result view model of its own and shows
// it in the results view, whose close button empties the whole results area;
// an empty statement's error is shown as text. A tab never shown builds
// nothing, so a run with many results costs no more than the tab in front.
// GUI thread.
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
    // The results view, built now if the tab has not been on show yet; null
    // when the result has nothing to show.
    [[nodiscard]] ResultsView *resultsView();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildContent();

    QPointer<OperationResultsViewModel> m_model;
    std::shared_ptr<StatementResult> m_result;
    QueryResultViewModel *m_viewModel;
    ResultsView *m_resultsView = nullptr;
    ShowInspector m_showInspector;
    bool m_built = false;
};
