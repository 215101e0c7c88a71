/*
 * Centres a cell's icon and text; the base call runs first, as it may set alignments itself.
 */
#include "CentredMarkDelegate.h"

void CentredMarkDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->decorationAlignment = Qt::AlignCenter;
    option->decorationPosition = QStyleOptionViewItem::Top;
    option->displayAlignment = Qt::AlignCenter;
}
