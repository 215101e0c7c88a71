/*
 * Draws a tinted strip in which two labels in one grid cell trade places by a cross-fade. Entering
 * or leaving the widget goes through setHovering, which restarts a single animation, and its
 * values drive both opacity effects. Labels, effects and animation are made together and only when
 * a logo is given, so their pointers are all set or all null and the handlers need to test just
 * one.
 */
#include "AboutFooter.h"

#include "widgets/SecondaryTextColour.h"

#include <QDesktopServices>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

AboutFooter::AboutFooter(const QUrl &companyURL, const QString &copyright, const QPixmap &logo, QWidget *parent)
    : QWidget(parent)
    , m_companyURL(companyURL)
{
    setObjectName(QStringLiteral("about-footer"));
    setToolTip(companyURL.toString());
    QFont footnote = font();
    footnote.setPointSizeF(footnote.pointSizeF() * 0.85);
    setFont(footnote);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 12, 8, 14);
    if (!logo.isNull()) {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(companyURL.toString(QUrl::FullyEncoded));
        m_logo = new QLabel(this);
        m_logo->setObjectName(QStringLiteral("about-company-logo"));
        // Logos only shrink: one 48 pixels high comes down to 12 with its proportions kept, one 10
        // pixels high stays as it is.
        m_logo->setPixmap(logo.height() > 12 ? logo.scaledToHeight(12, Qt::SmoothTransformation) : logo);
        m_logo->setAlignment(Qt::AlignCenter);
        m_logoOpacity = new QGraphicsOpacityEffect(m_logo);
        m_logoOpacity->setOpacity(0.0);
        m_logo->setGraphicsEffect(m_logoOpacity);

        m_copyright = new QLabel(copyright, this);
        m_copyright->setObjectName(QStringLiteral("about-copyright"));
        m_copyright->setAlignment(Qt::AlignCenter);
        applySecondaryTextColour(*m_copyright, *this);
        m_copyrightOpacity = new QGraphicsOpacityEffect(m_copyright);
        m_copyrightOpacity->setOpacity(1.0);
        m_copyright->setGraphicsEffect(m_copyrightOpacity);

        // Both in the same cell: one fades out where the other fades in.
        layout->addWidget(m_logo, 0, 0, Qt::AlignCenter);
        layout->addWidget(m_copyright, 0, 0, Qt::AlignCenter);

        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(200);
        m_animation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            const double logoOpacity = value.toDouble();
            m_logoOpacity->setOpacity(logoOpacity);
            m_copyrightOpacity->setOpacity(1.0 - logoOpacity);
        });
    }
    // The layout's top and bottom margins plus one line of the reduced font. It holds without a
    // logo too, where the empty layout would give no such height.
    setMinimumHeight(12 + 14 + fontMetrics().height());
}

void AboutFooter::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    // Without a logo the state is still recorded for isHovering, but there is nothing to fade.
    if (!m_animation)
        return;
    m_animation->stop();
    // Starting from the current opacity avoids a jump when the pointer turns back midway: leaving
    // at 0.4 fades from 0.4 to 0, not from 1.
    m_animation->setStartValue(m_logoOpacity->opacity());
    m_animation->setEndValue(hovering ? 1.0 : 0.0);
    m_animation->start();
}

void AboutFooter::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setHovering(true);
}

void AboutFooter::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHovering(false);
}

void AboutFooter::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that took the press even if the pointer has moved off it,
    // so the rectangle test lets the user cancel by dragging away.
    if (m_logo && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        QDesktopServices::openUrl(m_companyURL);
    QWidget::mouseReleaseEvent(event);
}

void AboutFooter::paintEvent(QPaintEvent *)
{
    // The primary colour at 2 % opacity behind the footer.
    QPainter painter(this);
    QColor tint = palette().color(QPalette::WindowText);
    tint.setAlphaF(0.02);
    painter.fillRect(rect(), tint);
}
