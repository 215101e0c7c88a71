#pragma once

#include "SliceData.h"

#include <QList>
#include <QUuid>
#include <QWidget>

#include <optional>

class QPainter;

// The ring of a pie chart, kept square: the wedges start at twelve o'clock
// and run clockwise in the order given, each sweeping its share of the total;
// the highlighted one is filled with the highlight colour. The hole and the
// outer edge come from a clip, so the wedges have no outline. GUI thread.
class PieChartRing : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumSide = 80;

    explicit PieChartRing(QWidget *parent = nullptr);

    void setSlices(QList<SliceData> slices, double total);
    void setHighlighted(const std::optional<QUuid> &id);

    // Paints the ring of `slices` (in chart order) into a canvas of `size`.
    static void paintRing(QPainter &painter, const QSizeF &size, const QList<SliceData> &slices, double total,
                          const std::optional<QUuid> &highlighted);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return width; }
    [[nodiscard]] QSize sizeHint() const override { return {240, 240}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {minimumSide, minimumSide}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<SliceData> m_slices;
    double m_total = 0;
    std::optional<QUuid> m_highlighted;
};
