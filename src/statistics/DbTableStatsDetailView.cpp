/*
 * Shows one set of stats as a pie chart between a header and lines of figures. The constructor
 * works out the figures once; afterwards only the title and the chart's slices change, both in
 * rebuildChart(). The flag for other tables drives them, and the checkbox and
 * setIncludeOtherTables() keep each other in step with it.
 */
#include "DbTableStatsDetailView.h"

#include "ChartSlices.h"
#include "PieChart.h"
#include "TableStatsTexts.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *monospacedLine(const QString &text, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label->setWordWrap(true);
    return label;
}

} // namespace

DbTableStatsDetailView::DbTableStatsDetailView(QList<DBAggregateStats> stats, qint64 pageBytes, QWidget *parent)
    : QWidget(parent)
    , m_stats(std::move(stats))
    , m_pageBytes(pageBytes)
    , m_title(new QLabel)
    , m_toggle(new QCheckBox(TableStatsTexts::showOtherTables))
    , m_chart(new PieChart)
{
    setObjectName(QStringLiteral("table-stats-detail"));
    m_title->setObjectName(QStringLiteral("table-stats-title"));
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_toggle->setObjectName(QStringLiteral("table-stats-show-other-tables"));
    // Set before the connection below, so this first check does not call setIncludeOtherTables().
    m_toggle->setChecked(m_includeOtherTables);
    // With fewer than two rows the box stays hidden and the flag keeps its starting value, so the
    // rest of the file stays in the chart unless a caller turns it off.
    m_toggle->setVisible(m_stats.size() >= 2);
    connect(m_toggle, &QCheckBox::toggled, this, &DbTableStatsDetailView::setIncludeOtherTables);

    auto *header = new QHBoxLayout;
    header->addWidget(m_title, 0, Qt::AlignTop);
    header->addStretch(1);
    header->addWidget(m_toggle, 0, Qt::AlignTop);

    m_chart->setMinimumSize(chartMinimumSide, chartMinimumSide);

    auto *figures = new QVBoxLayout;
    figures->addWidget(monospacedLine(TableStatsTexts::consumption(ChartSlices::totalPageBytes(m_stats), m_pageBytes),
                                      QStringLiteral("table-stats-consumption")));
    if (const auto packing = TableStatsTexts::packingEfficiency(m_stats)) {
        QLabel *line = monospacedLine(*packing, QStringLiteral("table-stats-packing"));
        line->setToolTip(TableStatsTexts::packingTooltip);
        figures->addWidget(line);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_chart, 1);
    layout->addLayout(figures);
    layout->addStretch(0);
    rebuildChart();
}

void DbTableStatsDetailView::setIncludeOtherTables(bool include)
{
    // Ends the round trip with the checkbox: a call from code sets the flag, setChecked() then
    // emits toggled and comes back here with an equal value. The flag must therefore change before
    // the checkbox does.
    if (include == m_includeOtherTables)
        return;
    m_includeOtherTables = include;
    m_toggle->setChecked(include);
    rebuildChart();
}

void DbTableStatsDetailView::rebuildChart()
{
    m_title->setText(TableStatsTexts::title(m_includeOtherTables));
    QList<SliceData> slices = ChartSlices::makeSlices(m_stats);
    // The position matters only among equal values, since the chart sorts its slices by size.
    if (m_includeOtherTables)
        slices.append(ChartSlices::otherSlice(m_pageBytes, ChartSlices::totalPageBytes(m_stats)));
    m_chart->setSlices(std::move(slices));
}
