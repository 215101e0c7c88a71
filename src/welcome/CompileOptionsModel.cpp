/*
 * Answers a view's questions about the option table from the rows that CompileOptionsRow makes of
 * the raw strings.
 */
#include "CompileOptionsModel.h"

CompileOptionsModel::CompileOptionsModel(const QStringList &options, QObject *parent)
    : QAbstractTableModel(parent)
    , m_rows(CompileOptionsRow::rows(options))
{
}

int CompileOptionsModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CompileOptionsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CompileOptionsModel::data(const QModelIndex &index, int role) const
{
    // The tooltip repeats the cell's text, which lets a reader see a value that its column cuts
    // short.
    if (!index.isValid() || index.row() >= m_rows.size() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const CompileOptionsRow &row = m_rows[index.row()];
    return index.column() == 0 ? row.key : row.value;
}

QVariant CompileOptionsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? tr("Option") : tr("Value");
}
