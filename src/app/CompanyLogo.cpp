/*
 * Draws the word mark as text into a transparent pixmap sized from the font's metrics, in the
 * palette's text colour at the time of the call.
 */
#include "CompanyLogo.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

QPixmap companyLogo()
{
    const QString mark = QStringLiteral("TARV SOFTWARE");
    QFont font;
    font.setPixelSize(22);
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 130);
    const QFontMetrics metrics(font);
    QPixmap logo(metrics.horizontalAdvance(mark) + 4, metrics.height());
    // A new QPixmap holds undefined pixels until it is filled.
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
    painter.drawText(logo.rect(), Qt::AlignCenter, mark);
    return logo;
}
