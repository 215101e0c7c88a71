#pragma once

#include "ResultsTab.h"

#include <QPointer>
#include <QWidget>

class QAction;
class ElidedLabel;
class QMenu;
class QPushButton;
class QueryResultViewModel;
class ResultsExportHost;

// The row above one query result: the tab buttons of the results view, the
// warnings for rows cut short by the row limit or the memory budget, and
// the export button with its panel and progress sheet. It only reads the view model's result and is redrawn
// whenever the view model announces a new one. GUI thread.
class ResultsToolbar : public QWidget
{
    Q_OBJECT

public:
    // `model` must outlive the toolbar.
    ResultsToolbar(QueryResultViewModel *model, bool showErrorTab, QWidget *parent = nullptr);

    // The tab shown by the owner, drawn in the accent colour.
    void setSelectedTab(ResultsTab tab);
    [[nodiscard]] ResultsTab selectedTab() const noexcept { return m_selectedTab; }

    // Puts the statement on the clipboard: trimmed, with exactly one ";" at
    // its end.
    static void copyQueryToClipboard(const QString &statement);

    // The export behind "Export Results…".
    [[nodiscard]] ResultsExportHost *exportHost() const noexcept { return m_export; }

    // The context menu of the "Query result" button; its one item, "Copy
    // query", is there only while the result has statement text.
    [[nodiscard]] QMenu *queryMenu() const noexcept { return m_queryMenu; }

signals:
    // A tab button was pressed.
    void tabRequested(ResultsTab tab);

private:
    QPushButton *addTabButton(ResultsTab tab, QWidget *parent, const QString &objectName);
    void refresh();
    void refreshColours();

    QPointer<QueryResultViewModel> m_model;
    ResultsTab m_selectedTab = ResultsTab::queryResult;
    QPushButton *m_queryButton;
    QMenu *m_queryMenu;
    QAction *m_copyQuery;
    ElidedLabel *m_rowLimit;
    ElidedLabel *m_memoryLimit;
    QPushButton *m_explainButton;
    QPushButton *m_errorsButton = nullptr;
    QPushButton *m_exportButton;
    ResultsExportHost *m_export;
};
