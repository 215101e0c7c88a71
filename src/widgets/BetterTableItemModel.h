#pragma once

#include "BetterTableColumn.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>
#include <memory>

class BetterTableViewModel;

// The item model behind a BetterTable: columns from the view model (after
// the row-number column when numbered), cells from its row factory. The row
// count is taken once per reload, so the view sees a count that only changes
// with a notification. GUI thread.
class BetterTableItemModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // True for a row drawn emphasized, false for a dimmed one.
    static constexpr int emphasizedRole = Qt::UserRole + 0x100;

    explicit BetterTableItemModel(QObject *parent = nullptr);

    // Shows another view model: columns and rows start over.
    void setSource(std::shared_ptr<BetterTableViewModel> source, bool isNumbered);
    // Asks the row factory again for the row count and every cell, keeping
    // the columns, their widths and a selection that is still in range.
    void reload();
    void setEmphasis(std::function<bool(int row)> isEmphasizedRow);

    [[nodiscard]] const QList<BetterTableColumn> &shownColumns() const { return m_columns; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    [[nodiscard]] int factoryRowCount() const;
    [[nodiscard]] bool isEmphasized(int row) const;

    std::shared_ptr<BetterTableViewModel> m_source;
    QList<BetterTableColumn> m_columns;
    int m_rowCount = 0;
    std::function<bool(int row)> m_isEmphasizedRow;
};
