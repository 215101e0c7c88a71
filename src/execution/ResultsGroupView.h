#pragma once

#include "SingleResultView.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <optional>
#include <vector>

class OperationListView;
class OperationResultsViewModel;
class PlaceholderView;
class QStackedWidget;
class QTabWidget;

// The results area under a workbench's editor. Before a run, and while one
// is under way, it shows an empty placeholder; after a run with results, a
// tab "Operation list" and a tab "Result: n" for each of the first ten query
// results that has rows and no error and is marked visible, n being the
// statement's position in the run. After a run with exactly one query
// result that result's tab is selected, or the operation list when that
// result has no tab. Hiding the area (leaving the workbench) and destroying
// it empty the results holder. GUI thread.
class ResultsGroupView : public QWidget
{
    Q_OBJECT

public:
    using ShowInspector = SingleResultView::ShowInspector;

    // How many query results get a tab at most.
    static constexpr int maximumResultTabs = 10;

    // The identifier of the operation-list tab, one per application run.
    [[nodiscard]] static const QUuid &operationListTabID();

    // `model` is the workbench's results holder and must outlive the view;
    // `showInspector` receives the cell a click in a result table selects;
    // `queryResultTabVisible` maps a statement result's uuidString() to
    // whether its tab is shown (the workbench view model's map, kept current
    // with setQueryResultTabVisible); `selectedTab` is the tab to show first.
    ResultsGroupView(OperationResultsViewModel *model, ShowInspector showInspector,
                     QHash<QString, bool> queryResultTabVisible, QUuid selectedTab = operationListTabID(),
                     QWidget *parent = nullptr);
    ~ResultsGroupView() override;

    void setQueryResultTabVisible(QHash<QString, bool> visible);

    // The identifier of the tab on show: operationListTabID() or a
    // statement result's id.
    [[nodiscard]] QUuid selectedTab() const;
    // Shows the tab with this identifier; an identifier no tab carries shows
    // the operation list, and its tab is shown once it exists.
    void setSelectedTab(const QUuid &id);

    // Whether the tabs are on show (else the empty placeholder).
    [[nodiscard]] bool showsTabs() const;
    [[nodiscard]] QTabWidget *tabs() const noexcept { return m_tabs; }
    [[nodiscard]] OperationListView *operationList() const noexcept { return m_operationList; }
    // The result tab of a statement result, or null.
    [[nodiscard]] SingleResultView *resultTab(const QUuid &id) const;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    struct Tab {
        int position = 0; // among all statements of the run, from 1
        std::shared_ptr<StatementResult> result;
    };
    struct Plan {
        // The result tabs to show, in run order.
        std::vector<Tab> tabs;
        // With exactly one query result, the tab a new run selects for it:
        // its own, or the operation list when it failed or has no rows.
        std::optional<QUuid> onlyQueryResultTab;
    };

    void refresh();
    [[nodiscard]] Plan plan() const;
    void rebuildTabs(const std::vector<Tab> &wanted);
    void showSelectedTab();
    void clearResults();

    QPointer<OperationResultsViewModel> m_model;
    ShowInspector m_showInspector;
    QHash<QString, bool> m_tabVisible;
    QUuid m_selectedTab;
    bool m_tabsOnShow = false;
    bool m_rebuilding = false;
    QStackedWidget *m_stack;
    PlaceholderView *m_placeholder;
    QTabWidget *m_tabs;
    OperationListView *m_operationList;
    std::vector<QPointer<SingleResultView>> m_resultTabs;
};
