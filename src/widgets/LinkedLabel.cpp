/*
 * Lays out an icon and an underlined title and runs the stored callback when a left click is
 * completed on the widget. The press handler decides whether the matching release arrives here at
 * all.
 */
#include "LinkedLabel.h"

#include "SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

LinkedLabel::LinkedLabel(const QString &title, const QString &systemImage, const QString &toolTip,
                         std::function<void()> onClick, QWidget *parent)
    : QWidget(parent), m_onClick(std::move(onClick))
{
    setToolTip(toolTip);
    setCursor(Qt::PointingHandCursor);

    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("linked-label-icon"));
    const int side = fontMetrics().height();
    icon->setPixmap(symbolIcon(systemImage).pixmap(QSize(side, side), devicePixelRatioF()));

    auto *text = new QLabel(title);
    text->setObjectName(QStringLiteral("linked-label-title"));
    // Keeps a title containing markup from being rendered as rich text.
    text->setTextFormat(Qt::PlainText);
    QFont underlined = text->font();
    underlined.setUnderline(true);
    text->setFont(underlined);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(icon);
    row->addWidget(text);
    row->addStretch();
}

void LinkedLabel::mousePressEvent(QMouseEvent *event)
{
    // Accepting the left press makes Qt send the release here; other buttons pass on to the
    // parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void LinkedLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the widget cancels the click, and an empty callback is skipped.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
        m_onClick();
}
