#pragma once

#include "AutocompleteItem.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of the completion list: for each item the symbol of its kind
// ("completionTypeColumn") and its text on one line, in the editor font
// ("completionLabelColumn"). GUI thread.
class AutocompleteListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { typeColumn, labelColumn, columnCount_ };

    using QAbstractTableModel::QAbstractTableModel;

    [[nodiscard]] const QList<Autocomplete::Item> &items() const noexcept { return m_items; }
    void setItems(QList<Autocomplete::Item> items);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The column identifiers, for the horizontal header (which the list
    // hides).
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Autocomplete::Item> m_items;
};
