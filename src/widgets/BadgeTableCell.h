#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws a cell as a small coloured dot, 10 by 10 pixels in the cell's
// centre, over the usual row background and selection. The colour is the
// cell's Qt::DecorationRole value (a QColor); without one the cell shows
// no dot. Row factories use it for status columns:
//   table->setItemDelegateForColumn(column, BadgeTableCell::make(table));
class BadgeTableCell : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("BadgeTableCell");
    static constexpr int badgeSide = 10;

    explicit BadgeTableCell(QObject *parent = nullptr);

    // The view's badge cell (a child named `identifier`) when it has one,
    // else a new one owned by the view.
    [[nodiscard]] static BadgeTableCell *make(QAbstractItemView *view);

    // The square of the dot within a cell.
    [[nodiscard]] static QRect badgeRect(const QRect &cell);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
