/*
 * Lays out one legend line as icon, elided label, stretch and one or two figures, and switches its
 * look between plain and highlighted. The icon is painted once in the constructor, from the
 * slice's type and a colour adjusted to the window background. The row does not highlight itself
 * when the pointer enters: it emits a signal, and its look changes only through setHighlighted().
 */
#include "PieChartLegendRow.h"

#include "project/AppSymbol.h"
#include "widgets/ElidedLabel.h"
#include "widgets/SymbolIcon.h"
#include "project/ColorContrast.h"

#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>

namespace {

QFont monospacedBodyFont()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

QLabel *figureLabel(const QString &text, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setFont(monospacedBodyFont());
    label->setAlignment(Qt::AlignCenter);
    // The minimum width lines up the figures of different rows in columns as long as they fit
    // within it.
    label->setMinimumWidth(PieChartLegendRow::figureMinimumWidth);
    return label;
}

} // namespace

PieChartLegendRow::PieChartLegendRow(const SliceData &slice, const QString &shareText, QWidget *parent)
    : QWidget(parent)
    , m_slice(slice)
    , m_label(new ElidedLabel(slice.label))
    , m_shadow(new QGraphicsDropShadowEffect(this))
{
    setObjectName(QStringLiteral("pie-chart-legend-row"));
    setCursor(Qt::PointingHandCursor);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("legend-icon"));
    icon->setPixmap(iconFor(slice, devicePixelRatioF(), palette().color(QPalette::Window)));
    icon->setFixedWidth(iconSide);

    m_label->setObjectName(QStringLiteral("legend-label"));
    m_label->setFont(monospacedBodyFont());
    m_label->setMinimumWidth(labelMinimumWidth);
    m_label->setToolTip(slice.label);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 6, 6);
    layout->addWidget(icon);
    layout->addWidget(m_label);
    layout->addStretch(1);
    if (slice.subLabel)
        layout->addWidget(figureLabel(*slice.subLabel, QStringLiteral("legend-sub-label")));
    layout->addWidget(figureLabel(shareText, QStringLiteral("legend-share")));

    m_shadow->setColor(Qt::gray);
    m_shadow->setOffset(0, 0);
    m_shadow->setBlurRadius(6);
    // The effect is installed once and only switched on and off; setGraphicsEffect() makes the row
    // its owner.
    m_shadow->setEnabled(false);
    setGraphicsEffect(m_shadow);
}

void PieChartLegendRow::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    m_shadow->setEnabled(highlighted);
    QFont font = m_label->font();
    // An empty type compares unequal to table, so a slice without a type is not underlined.
    font.setUnderline(highlighted && m_slice.type == ObjectType::table);
    m_label->setFont(font);
}

bool PieChartLegendRow::isLabelUnderlined() const
{
    return m_label->font().underline();
}

QColor PieChartLegendRow::iconColour(const QColor &sliceColour, const QColor &background)
{
    return ColorContrast::readable(sliceColour, {background}, minimumIconContrast);
}

QPixmap PieChartLegendRow::iconFor(const SliceData &slice, qreal devicePixelRatio, const QColor &background)
{
    const QColor colour = iconColour(slice.color, background);
    // Sized in device pixels: at a ratio of 2 the pixmap is 20 by 20, while the painter below
    // still works in 10 by 10 units.
    QPixmap pixmap(QSize(iconSide, iconSide) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, iconSide, iconSide);
    if (!slice.type) {
        // The focal point sits up and left of the centre, at (3, 3) against (5, 5), which makes
        // the dot look lit from that side.
        QRadialGradient gradient(area.center(), iconSide / 2.0, area.topLeft() + QPointF(3, 3));
        gradient.setColorAt(0, colour.lighter(130));
        gradient.setColorAt(1, colour.darker(115));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(area);
        return pixmap;
    }
    // Index, trigger and view share the document symbol.
    const QString symbol = *slice.type == ObjectType::table ? AppSymbol::table : AppSymbol::document;
    painter.drawPixmap(area.toRect(), symbolIcon(symbol).pixmap(QSize(iconSide, iconSide), devicePixelRatio));
    // SourceIn keeps the symbol's transparency and replaces its colours, so the fill tints just
    // the drawn shape.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(area, colour);
    return pixmap;
}

void PieChartLegendRow::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit pointerEntered();
}

void PieChartLegendRow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit pointerLeft();
}
