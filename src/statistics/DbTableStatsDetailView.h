#pragma once

#include "database_service/DBAggregateStats.h"

#include <QList>
#include <QWidget>

class PieChart;
class QCheckBox;
class QLabel;

// How much of the file one table and its indexes take: a chart of their
// sizes, with the rest of the file as one grey slice while "Show other
// tables" is on (the toggle is offered from two rows on), the share of the
// file in percent and bytes, and the packing efficiency of the table's
// pages. GUI thread.
class DbTableStatsDetailView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int chartMinimumSide = 320;

    DbTableStatsDetailView(QList<DBAggregateStats> stats, qint64 pageBytes, QWidget *parent = nullptr);

    [[nodiscard]] bool includesOtherTables() const noexcept { return m_includeOtherTables; }
    void setIncludeOtherTables(bool include);
    [[nodiscard]] PieChart &chart() const noexcept { return *m_chart; }

private:
    void rebuildChart();

    QList<DBAggregateStats> m_stats;
    qint64 m_pageBytes = 0;
    bool m_includeOtherTables = true;
    QLabel *m_title;
    QCheckBox *m_toggle;
    PieChart *m_chart;
};
