#pragma once

#include "QueryResultCell.h"
#include "QueryResultTableModel.h"

#include <QPointer>
#include <QTableView>

class QMenu;
class QueryResultViewModel;

// The rows of one query result, read-only: no sorting, no editing, one
// selected row at most, fixed row heights. It takes the result from its
// view model and rebuilds its columns and rows only when the view model
// says the result was replaced. Its context menu copies the clicked cell's
// value or the clicked row as CSV. GUI thread.
class QueryResultTable : public QTableView
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 26;
    // A column is sized to its header and the values of the first screenful
    // of rows, but never wider than this on its own; the user may widen it.
    static constexpr int maximumFittedColumnWidth = 320;

    // `model` must outlive the table.
    explicit QueryResultTable(QueryResultViewModel *model, QWidget *parent = nullptr);

    // The cell under `viewportPosition`, -1 where it lies outside.
    [[nodiscard]] QueryResultCell cellAt(const QPoint &viewportPosition) const;
    // The cell the context menu was last opened on.
    [[nodiscard]] QueryResultCell menuCell() const noexcept { return m_menuCell; }
    [[nodiscard]] QMenu *contextMenu() const noexcept { return m_menu; }

    // Put the cell's display text, or its row as one CSV record, on the
    // clipboard; a cell outside the rows and columns copies nothing.
    void copyColumnValue(QueryResultCell cell) const;
    void copyRow(QueryResultCell cell) const;

    [[nodiscard]] QueryResultTableModel *resultModel() const noexcept { return m_tableModel; }

signals:
    void cellClicked(QueryResultCell cell);
    // A key (an arrow, Page Down, Ctrl+End…) moved the current cell onto
    // `cell`.
    void currentCellChanged(QueryResultCell cell);
    void cellDoubleClicked(QueryResultCell cell);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void reloadIfNeeded();
    void fitColumns();
    void buildContextMenu();

    QPointer<QueryResultViewModel> m_model;
    QueryResultTableModel *m_tableModel;
    QMenu *m_menu = nullptr;
    QueryResultCell m_menuCell;
    // Set while a key press is handled: only keys, not focus or a reset,
    // move the inspector along.
    bool m_handlingKey = false;
};
