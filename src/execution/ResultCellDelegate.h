#pragma once

#include <QStyledItemDelegate>

// Paints a result cell on one line, cut at its tail: the style draws the
// row's background and selection, the text is laid out once. The standard
// delegate lays each text out twice (to measure and to draw), which a table
// repainting hundreds of cells per scroll step cannot afford. GUI thread.
class ResultCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
