#pragma once

#include "widgets/BetterTableCallbacks.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <memory>

class BetterTable;
class BetterTableViewModel;
class OperationResultsViewModel;
class QMenu;

// Every statement of the latest run, one numbered row each, in run order:
// a green or red status badge, the outcome message and the statement on one
// line. A double click on a row asks for that statement's result tab; the
// context menu copies a row's message or its whole SQL. The table model is
// made once per published run, not on every change. GUI thread.
class OperationListView : public QWidget
{
    Q_OBJECT

public:
    // `model` is the workbench's results holder; it must outlive the view.
    explicit OperationListView(OperationResultsViewModel *model, QWidget *parent = nullptr);

    [[nodiscard]] BetterTable *table() const noexcept { return m_table; }

    // Asks for the tab of the result in `row`; rows outside the results
    // (-1 below the last row) do nothing.
    void selectResult(int row);
    // Put the row's message, or its statement text with its line breaks, on
    // the clipboard; rows outside the results copy nothing.
    void copyMessage(int row) const;
    void copySql(int row) const;

signals:
    // The results group selects the tab with this identifier.
    void selectedTabRequested(const QUuid &id);

private:
    [[nodiscard]] std::shared_ptr<BetterTableViewModel> makeTableModel();
    [[nodiscard]] BetterTableCallbacks tableCallbacks();
    [[nodiscard]] QMenu *tableMenu(BetterTable *table);
    void rebuild();

    QPointer<OperationResultsViewModel> m_model;
    BetterTable *m_table;
};
