/*
 * Shows one value in a fixed-pitch font and reports two widths to layouts: the full text as the
 * wish and a short sample as the floor.
 */
#include "FactValueLabel.h"

#include <QFontDatabase>

FactValueLabel::FactValueLabel(const QString &text, const QString &help, QWidget *parent)
    : ElidedLabel(text, parent)
{
    setObjectName(QStringLiteral("fact-value"));
    setElideMode(Qt::ElideMiddle);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setToolTip(help.isEmpty() ? text : text + QLatin1Char('\n') + help);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize FactValueLabel::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text()), fontMetrics().height()};
}

// Wide enough for three characters on each side of the ellipsis, whatever the text's length.
QSize FactValueLabel::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("abc…xyz")), fontMetrics().height()};
}
