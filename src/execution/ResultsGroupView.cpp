/*
 * Turns the results model's current run into tabs, or shows a placeholder. A model change or a new
 * visibility map leads to refresh(), which plans the wanted tabs, rebuilds them if they differ and
 * then selects one. m_selectedTab holds the wanted identifier, which may have no tab yet;
 * m_rebuilding keeps the view's own tab changes from overwriting it. m_tabsOnShow tells a new run
 * from a change within the run on show, and whether there is anything to clear.
 */
#include "ResultsGroupView.h"

#include "OperationListView.h"
#include "OperationResultsViewModel.h"
#include "ResultsTexts.h"

#include "database_service/QueryResult.h"
#include "widgets/PlaceholderView.h"

#include <QHideEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int placeholderIconSize = 70;

} // namespace

const QUuid &ResultsGroupView::operationListTabID()
{
    static const QUuid id = QUuid::createUuid();
    return id;
}

ResultsGroupView::ResultsGroupView(OperationResultsViewModel *model, ShowInspector showInspector,
                                   QHash<QString, bool> queryResultTabVisible, QUuid selectedTab, QWidget *parent)
    : QWidget(parent), m_model(model), m_showInspector(std::move(showInspector)),
      m_tabVisible(std::move(queryResultTabVisible)), m_selectedTab(selectedTab)
{
    setObjectName(QStringLiteral("results-group"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_placeholder = new PlaceholderView(std::nullopt, QString(), std::nullopt, placeholderIconSize, QWIDGETSIZE_MAX,
                                        m_stack);
    m_placeholder->setObjectName(QStringLiteral("results-group-placeholder"));
    m_tabs = new QTabWidget(m_stack);
    m_tabs->setObjectName(QStringLiteral("results-group-tabs"));
    m_tabs->setDocumentMode(true);
    m_operationList = new OperationListView(m_model, m_tabs);
    m_tabs->addTab(m_operationList, ResultsTexts::operationListTab);
    m_stack->addWidget(m_placeholder);
    m_stack->addWidget(m_tabs);
    layout->addWidget(m_stack);

    connect(m_operationList, &OperationListView::selectedTabRequested, this, &ResultsGroupView::setSelectedTab);
    // Records a tab change as the wanted tab. Changes made under m_rebuilding are skipped, since
    // removing tabs moves the current index by itself.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_rebuilding && index >= 0)
            m_selectedTab = this->selectedTab();
    });
    if (m_model)
        connect(m_model, &OperationResultsViewModel::operationResultChanged, this, &ResultsGroupView::refresh);
    refresh();
}

ResultsGroupView::~ResultsGroupView()
{
    if (!m_model)
        return;
    // Must come before the clearing: a change announced by the model would otherwise run refresh()
    // on a view that is being destroyed.
    disconnect(m_model, nullptr, this, nullptr);
    clearResults();
}

void ResultsGroupView::setQueryResultTabVisible(QHash<QString, bool> visible)
{
    m_tabVisible = std::move(visible);
    refresh();
}

QUuid ResultsGroupView::selectedTab() const
{
    const int index = m_tabs->currentIndex();
    // Index 0 is the operation list, so tab 3 belongs to m_resultTabs[2]. Index 0, no current tab
    // (-1) and a view already deleted all report the operation list.
    if (index <= 0 || std::size_t(index) > m_resultTabs.size() || !m_resultTabs.at(std::size_t(index - 1)))
        return operationListTabID();
    return m_resultTabs.at(std::size_t(index - 1))->result()->id();
}

void ResultsGroupView::setSelectedTab(const QUuid &id)
{
    // Kept even when no tab carries it, so that a later refresh() can find it, unless a new run
    // with a single query result replaces it.
    m_selectedTab = id;
    showSelectedTab();
}

bool ResultsGroupView::showsTabs() const
{
    return m_stack->currentWidget() == m_tabs;
}

SingleResultView *ResultsGroupView::resultTab(const QUuid &id) const
{
    for (const auto &tab : m_resultTabs) {
        if (tab && tab->result()->id() == id)
            return tab;
    }
    return nullptr;
}

void ResultsGroupView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimised window keeps its results; a workbench that is left does not.
    if (!event->spontaneous())
        clearResults();
}

void ResultsGroupView::clearResults()
{
    if (m_model && m_tabsOnShow)
        m_model->clear();
}

// Positions count all statements, while the limit counts query results only: an insert followed by
// two selects gives tabs at positions 2 and 3. The model is used without a null check, so
// refresh() tests it first.
ResultsGroupView::Plan ResultsGroupView::plan() const
{
    Plan plan;
    int queryResults = 0;
    int position = 0;
    for (const auto &statement : m_model->operationResult()->results()) {
        ++position;
        const auto *query = dynamic_cast<const QueryResult *>(statement.get());
        if (!query)
            continue;
        const bool hasRows = !query->hasError() && query->rowCount() > 0;
        // A result without rows, or a failed one, never gets a tab: the
        // operation list stands in for it.
        if (++queryResults == 1)
            plan.onlyQueryResultTab = hasRows ? statement->id() : operationListTabID();
        // Empty, failed and hidden query results use up the limit too, so an eleventh query result
        // gets no tab even if few tabs are open.
        if (queryResults > maximumResultTabs)
            continue;
        // A result missing from the map counts as hidden.
        if (hasRows && m_tabVisible.value(statement->uuidString(), false))
            plan.tabs.push_back(Tab{position, statement});
    }
    // Set at the first query result and withdrawn here if more followed.
    if (queryResults != 1)
        plan.onlyQueryResultTab.reset();
    return plan;
}

void ResultsGroupView::refresh()
{
    if (!m_model || !m_model->hasDisplayableResult()) {
        m_tabsOnShow = false;
        rebuildTabs({});
        m_stack->setCurrentWidget(m_placeholder);
        return;
    }
    const Plan planned = plan();
    rebuildTabs(planned.tabs);
    // Still true when only tab visibility changed during a run on show, so the chosen tab is then
    // left alone.
    if (!m_tabsOnShow) {
        // The tabs come on show for a new run.
        m_tabsOnShow = true;
        // If this result's tab is hidden, showSelectedTab() falls back to the operation list, and
        // the identifier stays wanted for when the tab appears.
        if (planned.onlyQueryResultTab)
            m_selectedTab = *planned.onlyQueryResultTab;
    }
    showSelectedTab();
    m_stack->setCurrentWidget(m_tabs);
}

void ResultsGroupView::rebuildTabs(const std::vector<Tab> &wanted)
{
    // Compares the results themselves and their order; when nothing differs, the existing pages
    // stay untouched.
    const bool same = wanted.size() == m_resultTabs.size() &&
                      std::equal(wanted.begin(), wanted.end(), m_resultTabs.begin(),
                                 [](const Tab &tab, const QPointer<SingleResultView> &view) {
                                     return view && view->result() == tab.result;
                                 });
    if (same)
        return;

    m_rebuilding = true;
    // removeTab() takes a page out without deleting it, so the loop below can add the same view
    // again. The operation list at index 0 stays.
    while (m_tabs->count() > 1)
        m_tabs->removeTab(1);
    std::vector<QPointer<SingleResultView>> kept;
    for (const Tab &tab : wanted) {
        SingleResultView *view = resultTab(tab.result->id());
        if (!view)
            view = new SingleResultView(m_model, tab.result, m_showInspector, m_tabs);
        // Added in the same order as `kept`, which keeps tab i + 1 matched to entry i, as the
        // index arithmetic elsewhere needs.
        m_tabs->addTab(view, ResultsTexts::resultTab(tab.position));
        kept.push_back(view);
    }
    for (const auto &old : m_resultTabs) {
        // Deferred: the close button of a result leads here from inside it.
        if (old && std::find(kept.begin(), kept.end(), old) == kept.end())
            old->deleteLater();
    }
    m_resultTabs = std::move(kept);
    m_rebuilding = false;
}

void ResultsGroupView::showSelectedTab()
{
    int index = 0;
    for (std::size_t i = 0; i < m_resultTabs.size(); ++i) {
        if (m_resultTabs[i] && m_resultTabs[i]->result()->id() == m_selectedTab)
            index = int(i) + 1;
    }
    // Guarded so that falling back to index 0 does not replace the wanted identifier with the
    // operation list's.
    m_rebuilding = true;
    m_tabs->setCurrentIndex(index);
    m_rebuilding = false;
}
