#pragma once

#include <QStyledItemDelegate>

// Draws a link cell of the schema window's tables: the cell's symbol, the
// link text underlined in the link colour, and an optional plain text at
// the cell's right end (SchemaSectionTable's link roles). A left click on
// the link text emits linkActivated with the cell's target. Texts are drawn
// as they are: no mnemonics, elided at the tail. Other cells are drawn as
// usual.
class SchemaLinkDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Where the link text of the cell at `cell` (with the view's font) is drawn.
    [[nodiscard]] static QRect linkRect(const QRect &cell, const QFontMetrics &metrics, const QModelIndex &index);

signals:
    void linkActivated(const QString &target);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};
