/*
 * Paints link cells and turns clicks on them into linkActivated. layoutOf() works out the
 * rectangles and the elided text from the cell, the font metrics and the model's roles. paint()
 * draws with that layout and editorEvent() tests clicks against it through linkRect(), so the
 * clickable area is the drawn one. A cell is a link when its LinkTargetRole data is valid; others
 * are left to QStyledItemDelegate.
 */
#include "SchemaLinkDelegate.h"

#include "SchemaSectionTable.h"

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int margin = 4;
constexpr int gap = 6;

struct Layout
{
    QRect icon;
    QRect link;
    QRect trailing;
    QString linkText;
    QString trailingText;
};

// The trailing text gets its full width first and the link takes what is left. In a cell 200 wide
// from x 0, with a font height of 16 and a trailing width of 50, the icon covers 4 to 19, the link
// starts at 26, the trailing text at 146, and the link has 114 pixels of room.
Layout layoutOf(const QRect &cell, const QFontMetrics &metrics, const QModelIndex &index)
{
    Layout layout;
    const QRect inner = cell.adjusted(margin, 0, -margin, 0);
    const int side = metrics.height();
    layout.icon = QRect(inner.left(), inner.top() + (inner.height() - side) / 2, side, side);
    layout.trailingText = index.data(SchemaSectionTable::TrailingTextRole).toString();
    const int trailingWidth = layout.trailingText.isEmpty() ? 0 : metrics.horizontalAdvance(layout.trailingText);
    // QRect::right() is left + width - 1, hence the + 1 here and after the icon.
    layout.trailing = QRect(inner.right() - trailingWidth + 1, inner.top(), trailingWidth, inner.height());
    const int linkLeft = layout.icon.right() + 1 + gap;
    const int room = std::max(0, layout.trailing.left() - gap - linkLeft);
    const QString link = index.data(SchemaSectionTable::LinkRole).toString();
    layout.linkText = metrics.elidedText(link, Qt::ElideRight, room);
    // No wider than the text, so the blank space after a short link does not react to clicks.
    layout.link = QRect(linkLeft, inner.top(), std::min(room, metrics.horizontalAdvance(layout.linkText)), inner.height());
    return layout;
}

} // namespace

QRect SchemaLinkDelegate::linkRect(const QRect &cell, const QFontMetrics &metrics, const QModelIndex &index)
{
    return layoutOf(cell, metrics, index).link;
}

void SchemaLinkDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.data(SchemaSectionTable::LinkTargetRole).isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // With text and icon cleared the style draws the background alone; both are drawn below at
    // their own places.
    background.text.clear();
    background.icon = QIcon();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const Layout layout = layoutOf(option.rect, option.fontMetrics, index);
    painter->save();
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    icon.paint(painter, layout.icon);
    QFont linkFont = option.font;
    linkFont.setUnderline(true);
    painter->setFont(linkFont);
    painter->setPen(option.palette.color(QPalette::Link));
    painter->drawText(layout.link, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, layout.linkText);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(layout.trailing, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, layout.trailingText);
    painter->restore();
}

bool SchemaLinkDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    const QVariant target = index.data(SchemaSectionTable::LinkTargetRole);
    if (target.isValid() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            linkRect(option.rect, option.fontMetrics, index).contains(mouse->position().toPoint())) {
            emit linkActivated(target.toString());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
