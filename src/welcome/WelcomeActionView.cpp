/*
 * Builds a row from a symbol and two labels and reports a left click on it as triggered().
 */
#include "WelcomeActionView.h"

#include "widgets/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

WelcomeActionView::WelcomeActionView(const QString &iconName, const QString &title, const QString &subtitle,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(title);
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto *symbol = new QLabel(this);
    symbol->setPixmap(symbolIcon(iconName).pixmap(24, 24));
    symbol->setFixedWidth(24);
    layout->addWidget(symbol);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleLabel = new QLabel(title, this);
    QFont bold = titleLabel->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    titleLabel->setFont(bold);
    texts->addWidget(titleLabel);
    auto *subtitleLabel = new QLabel(subtitle, this);
    QFont small = subtitleLabel->font();
    small.setPixelSize(12);
    subtitleLabel->setFont(small);
    texts->addWidget(subtitleLabel);
    layout->addLayout(texts);
    layout->addStretch(1);
}

void WelcomeActionView::mouseReleaseEvent(QMouseEvent *event)
{
    // The labels ignore mouse events, so a release over them arrives here too. Qt also delivers a
    // release outside the row when the press was inside it; the rect test lets the user cancel by
    // dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit triggered();
    // The row is still in use here, so a slot on triggered() must not delete it directly.
    QWidget::mouseReleaseEvent(event);
}
