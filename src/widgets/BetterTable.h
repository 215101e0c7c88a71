#pragma once

#include "BetterTableCallbacks.h"
#include "BetterTableViewModel.h"

#include <QPointer>
#include <QTableView>

#include <memory>

class BetterTableItemModel;

// A table whose rows come from a row factory: the view model's columns,
// optionally after a narrow row-number column, fixed 26-pixel rows,
// alternating row colours, single-row selection, a double-click action and an
// optional context menu. updateTable() takes a new view model and new
// callbacks and reloads every row. GUI thread.
class BetterTable : public QTableView
{
    Q_OBJECT

public:
    // The identifier of the row-number column; row factories compare column
    // identifiers with it.
    static inline const QString numberColumnIdentifier = QStringLiteral("__number_column");
    static constexpr int numberColumnWidth = 20;
    static constexpr int fixedRowHeight = 26;

    BetterTable(std::shared_ptr<BetterTableViewModel> viewModel, bool isNumbered, BetterTableCallbacks callbacks = {},
                QWidget *parent = nullptr);

    // Takes this view model (rebuilding the columns when it is another one)
    // and these callbacks (asking the menu factory again), then reloads.
    void updateTable(std::shared_ptr<BetterTableViewModel> viewModel, BetterTableCallbacks callbacks);
    // Asks the row factory again for every row.
    void reload();

    [[nodiscard]] const std::shared_ptr<BetterTableViewModel> &viewModel() const { return m_viewModel; }
    [[nodiscard]] bool isNumbered() const { return m_isNumbered; }
    // The identifier of a column, and the column of an identifier (-1 when
    // there is none).
    [[nodiscard]] QString columnIdentifier(int column) const;
    [[nodiscard]] int columnIndex(const QString &identifier) const;
    // The context menu, or null when the table has none.
    [[nodiscard]] QMenu *tableMenu() const { return m_menu; }
    // The row under the last double click or context-menu request; -1 when
    // it hit no row.
    [[nodiscard]] int clickedRow() const { return m_clickedRow; }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void applyColumnWidths();
    void rebuildMenu();
    void showMenu(const QPoint &position);
    void selectionDidChange(const QItemSelection &selected);

    BetterTableItemModel *m_items;
    std::shared_ptr<BetterTableViewModel> m_viewModel;
    bool m_isNumbered;
    BetterTableCallbacks m_callbacks;
    QPointer<QMenu> m_menu;
    int m_clickedRow = -1;
};
