/*
 * Pairs a ring with a scrollable legend and keeps both on the same slices, total and highlighted
 * id. setSlices() sums and sorts the values, hands them to the ring and rebuilds the legend rows;
 * the rows report the pointer back to setHighlighted(), which updates ring and rows together. The
 * legend's narrowest width is set first, and the ring's side is then worked out from what remains.
 */
#include "PieChart.h"

#include "PieChartLegendRow.h"
#include "PieChartRing.h"
#include "StatisticsFormat.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

PieChart::PieChart(QList<SliceData> slices, QWidget *parent)
    : QWidget(parent)
    , m_ring(new PieChartRing)
    , m_legend(new QWidget)
    , m_legendLayout(new QVBoxLayout(m_legend))
{
    setObjectName(QStringLiteral("pie-chart"));
    m_legend->setObjectName(QStringLiteral("pie-chart-legend"));
    m_legendLayout->setContentsMargins(8, 8, 8, 8);
    m_legendLayout->setSpacing(0);

    m_scroll = new QScrollArea;
    auto *scroll = m_scroll;
    scroll->setWidget(m_legend);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *legendColumn = new QVBoxLayout;
    legendColumn->setContentsMargins(8, 8, 8, 8);
    legendColumn->addWidget(scroll);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_ring, 1);
    layout->addLayout(legendColumn, 0);
    // Comes last because rebuilding the legend sizes the ring, which needs the layout and the
    // scroll area in place.
    setSlices(std::move(slices));
}

QList<SliceData> PieChart::chartOrder(QList<SliceData> slices)
{
    std::stable_sort(slices.begin(), slices.end(),
                     [](const SliceData &a, const SliceData &b) { return a.val > b.val; });
    return slices;
}

void PieChart::setSlices(QList<SliceData> slices)
{
    m_total = 0;
    for (const SliceData &slice : slices)
        m_total += slice.val;
    m_slices = chartOrder(std::move(slices));
    m_ring->setSlices(m_slices, m_total);
    rebuildLegend();
    // The new rows start without a highlight, so the kept id is applied again; as it has not
    // changed, no signal goes out.
    setHighlighted(m_highlighted);
}

QString PieChart::shareText(const SliceData &slice) const
{
    // A value of 30 in a total of 40 passes 0.75 on; a zero total passes 0 instead of dividing by
    // it.
    return QStringLiteral("(") + StatisticsFormat::legendPercent(m_total != 0 ? slice.val / m_total : 0.0)
           + QStringLiteral(")");
}

void PieChart::setHighlighted(const std::optional<QUuid> &id)
{
    const bool changed = id != m_highlighted;
    m_highlighted = id;
    m_ring->setHighlighted(id);
    for (PieChartLegendRow *row : m_legend->findChildren<PieChartLegendRow *>())
        row->setHighlighted(id && row->slice().id == *id);
    if (changed)
        emit highlightedChanged();
}

void PieChart::resizeEvent(QResizeEvent *event)
{
    // rebuildLegend() passes null to redo the sizes without a real resize.
    if (event)
        QWidget::resizeEvent(event);
    // The ring takes a square as large as the height allows beside the
    // legend at its narrowest; the legend takes the rest.
    const int spacing = layout()->spacing() + 16;
    // The 16 covers the legend column's left and right margins of 8. With a size of 500 by 300, a
    // legend minimum of 180 and a spacing of 6, the side is min(300, 298) = 298.
    const int side = std::max(PieChartRing::minimumSide, std::min(height(), width() - m_scroll->minimumWidth() - spacing));
    if (m_ring->width() != side)
        m_ring->setFixedWidth(side);
}

void PieChart::rebuildLegend()
{
    while (QLayoutItem *item = m_legendLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int widest = 0;
    for (const SliceData &slice : m_slices) {
        auto *row = new PieChartLegendRow(slice, shareText(slice));
        widest = std::max(widest, row->minimumSizeHint().width());
        // The id is captured by value, as the loop's reference to the slice is gone when the
        // signal arrives.
        connect(row, &PieChartLegendRow::pointerEntered, this, [this, id = slice.id] { setHighlighted(id); });
        connect(row, &PieChartLegendRow::pointerLeft, this, [this] { setHighlighted(std::nullopt); });
        m_legendLayout->addWidget(row);
    }
    m_legendLayout->addStretch(1);
    // The rows keep their full width; the ring takes what is left. (Rows
    // just added are not shown yet, so the legend's own hint leaves them out.)
    const QMargins margins = m_legendLayout->contentsMargins();
    m_scroll->setMinimumWidth(widest + margins.left() + margins.right()
                              + m_scroll->verticalScrollBar()->sizeHint().width());
    resizeEvent(nullptr);
}
