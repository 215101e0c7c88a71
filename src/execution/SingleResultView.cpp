/*
 * Puts off building a result tab until it is first shown or resultsView() is called, whichever
 * comes first; m_built keeps the second from building again. buildContent() tells the kind of
 * result by dynamic cast and adds one widget to the layout: a results view, an error text or a
 * blank placeholder.
 */
#include "SingleResultView.h"

#include "LogMessagesView.h"
#include "OperationResultsViewModel.h"
#include "QueryResultViewModel.h"
#include "ResultsView.h"

#include "database_service/ErrorResult.h"
#include "database_service/QueryResult.h"
#include "widgets/PlaceholderView.h"

#include <QVBoxLayout>

namespace {

constexpr int placeholderIconSize = 70;

} // namespace

SingleResultView::SingleResultView(OperationResultsViewModel *model, std::shared_ptr<StatementResult> result,
                                   ShowInspector showInspector, QWidget *parent)
    : QWidget(parent), m_model(model), m_result(std::move(result)), m_viewModel(new QueryResultViewModel(this)),
      m_showInspector(std::move(showInspector))
{
    setObjectName(QStringLiteral("single-result-view"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

ResultsView *SingleResultView::resultsView()
{
    buildContent();
    return m_resultsView;
}

void SingleResultView::showEvent(QShowEvent *event)
{
    buildContent();
    QWidget::showEvent(event);
}

void SingleResultView::buildContent()
{
    if (m_built)
        return;
    // Set before the work, so that a call arriving during the build returns at once.
    m_built = true;
    std::optional<ResultError> error;
    QWidget *content = nullptr;
    if (auto query = std::dynamic_pointer_cast<QueryResult>(m_result))
        m_viewModel->setQueryResult(std::move(query));
    else if (dynamic_cast<const ErrorResult *>(m_result.get()))
        error = m_result->error();

    // A query result that is not displayable ends in the blank placeholder, as does a null result:
    // `error` is filled for an ErrorResult only.
    if (m_viewModel->hasDisplayableResult()) {
        ResultsView::Options options;
        options.mode = ResultsViewMode::embedded;
        options.showErrorTab = true;
        options.showInspector = m_showInspector;
        // The callback holds a guarded pointer, so closing does nothing once the results holder is
        // gone.
        const QPointer<OperationResultsViewModel> weakModel(m_model);
        options.onClose = [weakModel] {
            if (weakModel)
                weakModel->clear();
        };
        m_resultsView = new ResultsView(m_viewModel, std::move(options), this);
        content = m_resultsView;
    } else if (error) {
        content = new LogMessagesView(error->localizedDescription(), this);
    } else {
        content = new PlaceholderView(std::nullopt, QString(), std::nullopt, placeholderIconSize, QWIDGETSIZE_MAX,
                                      this);
    }
    layout()->addWidget(content);
    // Built while the tab comes on show: shown with it, not a frame later.
    content->show();
}

// Left to Qt's cleanup of children, the view model, added first in the constructor, could go
// before the results view. If nothing was built the pointer is null and the delete does nothing.
SingleResultView::~SingleResultView()
{
    // The results view reads the view model to its end.
    delete m_resultsView;
}
