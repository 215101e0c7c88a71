/*
 * Puts an icon and a bold label in one row without margins. The label's object name is what
 * title() uses to find it and read the text back.
 */
#include "SectionHeadline.h"

#include "widgets/SecondaryTextColour.h"
#include "widgets/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>

SectionHeadline::SectionHeadline(const QString &title, const QString &systemImage, QWidget *parent)
    : QWidget(parent)
{
    auto *icon = new QLabel;
    // The icon is as tall as a line of text, and the device pixel ratio keeps it sharp on scaled
    // displays.
    const int side = fontMetrics().height();
    icon->setPixmap(symbolIcon(systemImage).pixmap(QSize(side, side), devicePixelRatioF()));
    auto *text = new QLabel(title);
    text->setObjectName(QStringLiteral("section-headline-title"));
    text->setTextFormat(Qt::PlainText);
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    applySecondaryTextColour(*text, *this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(icon);
    row->addWidget(text);
    row->addStretch(1);
}

QString SectionHeadline::title() const
{
    return findChild<QLabel *>(QStringLiteral("section-headline-title"))->text();
}
