/*
 * Presents a view model's columns and its row factory's cells as a flat Qt table. The row count is
 * stored here and changes only between the begin and end calls that tell the view, while cell
 * contents are fetched from the factory on each request. setSource() starts over with a full
 * reset; reload() adjusts the number of rows at the end and then announces the remaining cells as
 * changed. For a cell, the factory's answer comes first, and dimming and row numbers fill in where
 * it has none.
 */
#include "BetterTableItemModel.h"

#include "BetterTable.h"
#include "BetterTableViewModel.h"

#include <QGuiApplication>
#include <QPalette>

BetterTableItemModel::BetterTableItemModel(QObject *parent) : QAbstractTableModel(parent) {}

void BetterTableItemModel::setSource(std::shared_ptr<BetterTableViewModel> source, bool isNumbered)
{
    beginResetModel();
    m_source = std::move(source);
    m_columns.clear();
    if (isNumbered)
        m_columns.append(BetterTableColumn{BetterTable::numberColumnIdentifier, QString(), BetterTable::numberColumnWidth});
    if (m_source)
        m_columns.append(m_source->columns());
    m_rowCount = factoryRowCount();
    endResetModel();
}

void BetterTableItemModel::reload()
{
    // Rows are added or removed at the end only. Going from 10 to 13 inserts rows 10 to 12, and
    // going from 10 to 7 removes rows 7 to 9, so a selection on row 4 survives both.
    const int newCount = factoryRowCount();
    if (newCount > m_rowCount) {
        beginInsertRows({}, m_rowCount, newCount - 1);
        m_rowCount = newCount;
        endInsertRows();
    } else if (newCount < m_rowCount) {
        beginRemoveRows({}, newCount, m_rowCount - 1);
        m_rowCount = newCount;
        endRemoveRows();
    }
    // An empty table has no first or last cell from which to build the range.
    if (m_rowCount > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_rowCount - 1, int(m_columns.size()) - 1));
}

void BetterTableItemModel::setEmphasis(std::function<bool(int row)> isEmphasizedRow)
{
    m_isEmphasizedRow = std::move(isEmphasizedRow);
    // Only the roles that depend on emphasis are named, so the view need not take the text as
    // changed.
    if (m_rowCount > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_rowCount - 1, int(m_columns.size()) - 1),
                         {Qt::ForegroundRole, emphasizedRole});
}

int BetterTableItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int BetterTableItemModel::columnCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has neither rows nor columns.
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant BetterTableItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount || index.column() >= m_columns.size() || !m_source ||
        !m_source->rowFactory())
        return {};
    const int row = index.row();
    // Answered before the factory is asked, so the factory cannot override this role.
    if (role == emphasizedRole)
        return isEmphasized(row);

    const QString &identifier = m_columns.at(index.column()).identifier;
    QVariant value = m_source->rowFactory()->data(identifier, row, role);
    if (value.isValid())
        return value;
    // Reached only when the factory gave no colour of its own, which therefore wins over dimming.
    if (role == Qt::ForegroundRole && !isEmphasized(row))
        return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
    // The factory may fill the number column itself; otherwise row 0 shows 1.
    if (identifier == BetterTable::numberColumnIdentifier) {
        if (role == Qt::DisplayRole)
            return row + 1;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return {};
}

QVariant BetterTableItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags BetterTableItemModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

int BetterTableItemModel::factoryRowCount() const
{
    if (!m_source || !m_source->rowFactory())
        return 0;
    // A negative count from the factory is taken as an empty table.
    return qMax(0, m_source->rowFactory()->numberOfRows());
}

bool BetterTableItemModel::isEmphasized(int row) const
{
    return !m_isEmphasizedRow || m_isEmphasizedRow(row);
}
