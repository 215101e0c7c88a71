#pragma once

#include <QStyledItemDelegate>

// Draws the entity list's schema button: the cell's symbol in the middle of
// the cell, on a raised tool-button panel while the pointer is over it. Cells
// without EntityItemModel::SchemaButtonRole are drawn as usual. The click is
// the view's.
class SchemaButtonDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
