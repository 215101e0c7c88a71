/*
 * Paints flagged cells by handing the style a tool-button option built from the item's option, and
 * leaves other cells to the base class. Nothing is kept between calls, so the hover look depends
 * wholly on the state passed in.
 */
#include "SchemaButtonDelegate.h"

#include "EntityItemModel.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>

void SchemaButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.data(EntityItemModel::SchemaButtonRole).toBool()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    QStyleOptionToolButton button;
    // This fills in the widget's own rectangle and state, so the cell's values have to be set
    // after it.
    button.initFrom(option.widget);
    button.rect = option.rect;
    // Selection and focus are dropped here, so a selected row does not change the button's look.
    button.state = option.state & (QStyle::State_Enabled | QStyle::State_MouseOver);
    button.icon = index.data(Qt::DecorationRole).value<QIcon>();
    const int side = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, option.widget);
    button.iconSize = QSize(side, side);
    button.toolButtonStyle = Qt::ToolButtonIconOnly;
    button.features = QStyleOptionToolButton::None;
    button.subControls = QStyle::SC_ToolButton;
    button.activeSubControls = QStyle::SC_None;
    if (option.state & QStyle::State_MouseOver)
        button.state |= QStyle::State_Raised | QStyle::State_AutoRaise;
    else
        button.state |= QStyle::State_AutoRaise;
    style->drawComplexControl(QStyle::CC_ToolButton, &button, painter, option.widget);
}
