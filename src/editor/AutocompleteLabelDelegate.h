#pragma once

#include <QStyledItemDelegate>

// Draws the text cells of the completion list cut at their tail, and shows
// the whole text as a tool tip over a cell whose text does not fit. GUI
// thread.
class AutocompleteLabelDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};
