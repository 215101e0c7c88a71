#pragma once

#include "SliceData.h"

#include <QWidget>

class ElidedLabel;
class QGraphicsDropShadowEffect;
class QLabel;

// One legend row of a pie chart: the slice's icon in its colour (a table
// symbol, a document symbol for other objects, a dot for a slice without a
// type), its label cut at the end when too long, its sub-label and its
// share. A highlighted row casts a shadow, and a table's label is underlined
// then. The row reports the pointer entering and leaving it. GUI thread.
class PieChartLegendRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int iconSide = 10;
    static constexpr int labelMinimumWidth = 128;
    static constexpr int figureMinimumWidth = 72;

    PieChartLegendRow(const SliceData &slice, const QString &shareText, QWidget *parent = nullptr);

    [[nodiscard]] const SliceData &slice() const noexcept { return m_slice; }
    void setHighlighted(bool highlighted);
    [[nodiscard]] bool isHighlighted() const noexcept { return m_highlighted; }
    [[nodiscard]] bool isLabelUnderlined() const;

    // The icon of a slice: its symbol, or a dot, tinted with its colour. The
    // palest colours are deepened just enough to stand out from `background`.
    [[nodiscard]] static QPixmap iconFor(const SliceData &slice, qreal devicePixelRatio = 1.0,
                                         const QColor &background = Qt::white);
    // The least contrast of an icon's colour against the background.
    static constexpr double minimumIconContrast = 1.5;
    [[nodiscard]] static QColor iconColour(const QColor &sliceColour, const QColor &background);

signals:
    void pointerEntered();
    void pointerLeft();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    SliceData m_slice;
    bool m_highlighted = false;
    ElidedLabel *m_label;
    QGraphicsDropShadowEffect *m_shadow;
};
