/*
 * Paints the normal cell through the style with its text and icon removed, then adds the dot
 * itself; `make` looks for an existing delegate first, so several columns of a view can share one.
 */
#include "BadgeTableCell.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

BadgeTableCell::BadgeTableCell(QObject *parent) : QStyledItemDelegate(parent)
{
    // make() finds the delegate by this name.
    setObjectName(identifier);
}

BadgeTableCell *BadgeTableCell::make(QAbstractItemView *view)
{
    if (auto *reusable = view->findChild<BadgeTableCell *>(identifier, Qt::FindDirectChildrenOnly))
        return reusable;
    return new BadgeTableCell(view);
}

QRect BadgeTableCell::badgeRect(const QRect &cell)
{
    // For example, a cell of 100 by 24 at (0, 0) has its dot at (45, 7).
    return QRect(cell.x() + (cell.width() - badgeSide) / 2, cell.y() + (cell.height() - badgeSide) / 2, badgeSide,
                 badgeSide);
}

void BadgeTableCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The background and selection as any other cell, without text or icon.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // Must follow initStyleOption, which fills in the text and turns a decoration colour into an
    // icon.
    background.text.clear();
    background.icon = QIcon();
    background.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const QVariant colour = index.data(Qt::DecorationRole);
    if (!colour.canConvert<QColor>())
        return;
    // The view goes on to use this painter for other cells, so the changes are undone afterwards.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour.value<QColor>());
    painter->drawEllipse(badgeRect(option.rect));
    painter->restore();
}

QSize BadgeTableCell::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(badgeSide, badgeSide);
}
