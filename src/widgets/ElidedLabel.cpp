/*
 * Draws one line of text, shortened to the current width at each paint. The cut is worked out
 * afresh from text, font and width, and is not stored, so a new text or size also has to refresh
 * the tooltip, which depends on it.
 */
#include "ElidedLabel.h"

#include <QPainter>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // The size hint follows the text, so the layout has to ask again.
    updateGeometry();
    update();
    updateToolTip();
}

void ElidedLabel::setHelpToolTip(const QString &help)
{
    m_help = help;
    updateToolTip();
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::updateToolTip()
{
    // Until a help text is set, a tooltip given through setToolTip() is left alone.
    if (!m_help)
        return;
    if (!isElided())
        setToolTip(*m_help);
    else
        setToolTip(m_help->isEmpty() ? m_text : m_text + QLatin1Char('\n') + *m_help);
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(m_text, m_elideMode, width());
}

QSize ElidedLabel::sizeHint() const
{
    // One pixel wider than the text, so the hinted width does not cut it.
    return QSize(fontMetrics().horizontalAdvance(m_text) + 1, fontMetrics().height());
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Leaves room for a wide letter and the ellipsis.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("W…")), fontMetrics().height());
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), int(Qt::AlignLeft | Qt::AlignVCenter), shownText());
}
