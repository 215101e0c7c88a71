/*
 * Answers tool tip requests for the completion list by measuring a cell's text against the room
 * the style gives it; other help events go to the base class.
 */
#include "AutocompleteLabelDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

bool AutocompleteLabelDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                          const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!event || !view || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem cell = option;
    // Fills in the index's text and font, which the measurement below needs.
    initStyleOption(&cell, index);
    const QStyle *style = view->style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
    // The style leaves a margin on either side of the text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // With a margin of 3, a rectangle 100 wide holds text up to 94.
    if (cell.fontMetrics.horizontalAdvance(cell.text) <= textRect.width() - 2 * margin) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->globalPos(), cell.text, view->viewport(), option.rect);
    }
    return true;
}
