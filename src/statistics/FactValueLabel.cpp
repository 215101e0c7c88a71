#include "FactValueLabel.h"

#include <QFontDatabase>
#include <QPainter>

FactValueLabel::FactValueLabel(const QString &text, const QString &help, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setObjectName(QStringLiteral("fact-value"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setToolTip(help.isEmpty() ? text : text + QLatin1Char('\n') + help);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString FactValueLabel::shownText() const
{
    return fontMetrics().elidedText(m_text, Qt::ElideMiddle, width());
}

QSize FactValueLabel::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(m_text), fontMetrics().height()};
}

QSize FactValueLabel::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("abc…xyz")), fontMetrics().height()};
}

void FactValueLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}
