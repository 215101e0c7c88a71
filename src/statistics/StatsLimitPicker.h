#pragma once

#include "DatabaseStatsViewModel.h"

#include <QWidget>

class QButtonGroup;

// The "Top n" choice of the statistics chart: one segment per limit,
// "Top 5 objects", "Top 10 objects" and "Top 20 objects". GUI thread.
class StatsLimitPicker : public QWidget
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Top n tables * indexes");

    explicit StatsLimitPicker(QWidget *parent = nullptr);

    [[nodiscard]] DatabaseStatsViewModel::Limit limit() const;
    void setLimit(DatabaseStatsViewModel::Limit limit);
    // The segment's text: "Top 10 objects".
    [[nodiscard]] static QString segmentText(DatabaseStatsViewModel::Limit limit);

signals:
    void limitChosen(DatabaseStatsViewModel::Limit limit);

private:
    QButtonGroup *m_segments;
};
