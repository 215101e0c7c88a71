#pragma once

#include "SliceData.h"

#include <QList>
#include <QUuid>
#include <QWidget>

#include <optional>

class PieChartRing;
class QScrollArea;
class QVBoxLayout;

// A ring chart of sizes with its legend beside it: every slice in order of
// value, largest first (equal values keep their given order), each with its
// share of the total in percent. Pointing at a legend row highlights its
// slice in the ring and in the legend. The chart keeps no data but its
// slices and the highlighted one. GUI thread.
class PieChart : public QWidget
{
    Q_OBJECT

public:
    explicit PieChart(QList<SliceData> slices = {}, QWidget *parent = nullptr);

    void setSlices(QList<SliceData> slices);
    // The slices in chart order.
    [[nodiscard]] const QList<SliceData> &slices() const noexcept { return m_slices; }
    // The sum of the values, in the given order.
    [[nodiscard]] double total() const noexcept { return m_total; }
    // The legend's share text of a slice: "(75.0%)".
    [[nodiscard]] QString shareText(const SliceData &slice) const;

    [[nodiscard]] const std::optional<QUuid> &highlighted() const noexcept { return m_highlighted; }
    void setHighlighted(const std::optional<QUuid> &id);

    // The slices sorted by value, largest first, stable.
    [[nodiscard]] static QList<SliceData> chartOrder(QList<SliceData> slices);

signals:
    void highlightedChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildLegend();

    QList<SliceData> m_slices;
    double m_total = 0;
    std::optional<QUuid> m_highlighted;
    PieChartRing *m_ring;
    QScrollArea *m_scroll;
    QWidget *m_legend;
    QVBoxLayout *m_legendLayout;
};
