#pragma once

#include "QueryResultCell.h"
#include "ResultsTab.h"
#include "ResultsViewMode.h"

#include "project/InspectorState.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class LogMessagesView;
class PlaceholderView;
class QLabel;
class QStackedWidget;
class QueryResultTable;
class QueryResultViewModel;
class ResultsToolbar;

// One query result: a header row with an optional title, the results
// toolbar and an optional close button, and below it the rows, the query
// plan or the error, as the toolbar's tabs choose. A result with an error
// opens on the error. A click on a cell shows it in the inspector; a double
// click on a BLOB opens the BLOB viewer. GUI thread.
class ResultsView : public QWidget
{
    Q_OBJECT

public:
    struct Options {
        ResultsViewMode mode = ResultsViewMode::embedded;
        std::optional<QString> title = std::nullopt;
        bool showErrorTab = true;
        // Without it there is no close button and no "Close" under an empty
        // table.
        std::function<void()> onClose = {};
        // Receives the clicked cell for the inspector.
        std::function<void(const InspectorState &)> showInspector = {};
    };

    // `model` must outlive the view.
    ResultsView(QueryResultViewModel *model, Options options, QWidget *parent = nullptr);

    [[nodiscard]] ResultsTab selectedTab() const noexcept { return m_selectedTab; }
    void setSelectedTab(ResultsTab tab);

    // The panel of the selected tab (or the empty content) now on show.
    [[nodiscard]] QWidget *currentPanel() const;
    [[nodiscard]] QueryResultTable *table() const noexcept { return m_table; }
    [[nodiscard]] ResultsToolbar *toolbar() const noexcept { return m_toolbar; }

    // What a single and a double click on `cell` do; cells outside the
    // result do nothing.
    void selectCell(QueryResultCell cell);
    void openCell(QueryResultCell cell);

private:
    QWidget *buildResultLayout();
    QWidget *buildEmptyContent();
    void refresh();

    QPointer<QueryResultViewModel> m_model;
    Options m_options;
    ResultsTab m_selectedTab = ResultsTab::queryResult;
    QStackedWidget *m_content = nullptr;
    QWidget *m_resultLayout = nullptr;
    QWidget *m_emptyContent = nullptr;
    ResultsToolbar *m_toolbar = nullptr;
    QStackedWidget *m_panels = nullptr;
    QueryResultTable *m_table = nullptr;
    QStackedWidget *m_explainPanel = nullptr;
    PlaceholderView *m_noExplain = nullptr;
    LogMessagesView *m_explainLog = nullptr;
    QStackedWidget *m_errorsPanel = nullptr;
    PlaceholderView *m_noErrors = nullptr;
    LogMessagesView *m_errorLog = nullptr;
};
