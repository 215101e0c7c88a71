/*
 * Builds the icon, title and trailing stretch of a section's header line.
 */
#include "SchemaSectionHeader.h"

#include "widgets/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>

QHBoxLayout *schemaSectionHeader(const QString &title, const QString &systemImage, QWidget *section)
{
    auto *titleLabel = new QLabel(title);
    titleLabel->setTextFormat(Qt::PlainText);
    QFont titleFont = titleLabel->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleLabel->setFont(titleFont);
    auto *icon = new QLabel;
    const int side = QFontMetrics(titleFont).height();
    // `section` only supplies the pixel ratio for a sharp pixmap; the returned layout has no
    // parent, so the caller must install it.
    icon->setPixmap(symbolIcon(systemImage).pixmap(QSize(side, side), section->devicePixelRatioF()));
    auto *header = new QHBoxLayout;
    header->addWidget(icon);
    header->addWidget(titleLabel);
    header->addStretch(1);
    return header;
}
