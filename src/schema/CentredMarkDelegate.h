#pragma once

#include <QStyledItemDelegate>

// Draws a cell's symbol in the middle of the cell, for the mark columns of
// the schema window's tables.
class CentredMarkDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
