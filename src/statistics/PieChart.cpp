#include "PieChart.h"

#include "PieChartLegendRow.h"
#include "PieChartRing.h"
#include "StatisticsFormat.h"

#include <QHBoxLayout>
#include <QScrollArea>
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

    auto *scroll = new QScrollArea;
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
    layout->addWidget(m_ring, 1, Qt::AlignVCenter);
    layout->addLayout(legendColumn, 1);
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
    setHighlighted(m_highlighted);
}

QString PieChart::shareText(const SliceData &slice) const
{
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

void PieChart::rebuildLegend()
{
    while (QLayoutItem *item = m_legendLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const SliceData &slice : m_slices) {
        auto *row = new PieChartLegendRow(slice, shareText(slice));
        connect(row, &PieChartLegendRow::pointerEntered, this, [this, id = slice.id] { setHighlighted(id); });
        connect(row, &PieChartLegendRow::pointerLeft, this, [this] { setHighlighted(std::nullopt); });
        m_legendLayout->addWidget(row);
    }
    m_legendLayout->addStretch(1);
}
