/*
 * Serves the completion entries to a view as a flat table: a type column shown as an icon and a
 * label column with the one-line text. The entries are replaced as a whole, and each cell is read
 * straight from them by row.
 */
#include "AutocompleteListModel.h"

#include "AutocompleteSymbol.h"
#include "project/EditorStyle.h"

void AutocompleteListModel::setItems(QList<Autocomplete::Item> items)
{
    // The swap sits inside a model reset, so that attached views drop indexes into the old rows.
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

int AutocompleteListModel::rowCount(const QModelIndex &parent) const
{
    // Entries have no children; only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_items.size());
}

int AutocompleteListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

QVariant AutocompleteListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const Autocomplete::Item &item = m_items.at(index.row());
    if (index.column() == typeColumn) {
        if (role == Qt::DecorationRole)
            return Autocomplete::symbolIcon(item.type);
        // The cell offers no display text, so accessibility tools get the type's name here.
        if (role == Qt::AccessibleTextRole)
            return Autocomplete::symbolName(item.type);
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return item.suggestionDisplaySingleLine;
    case Qt::FontRole:
        return EditorStyle::font();
    default:
        return {};
    }
}

QVariant AutocompleteListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == typeColumn)
        return QStringLiteral("completionTypeColumn");
    if (section == labelColumn)
        return QStringLiteral("completionLabelColumn");
    return {};
}
