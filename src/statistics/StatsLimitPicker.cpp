/*
 * Shows the limits as a row of exclusive, checkable buttons. Each limit's integer value serves as
 * its button's id in the group, so the checked id leads back to a limit and a click can be
 * reported as limitChosen.
 */
#include "StatsLimitPicker.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

StatsLimitPicker::StatsLimitPicker(QWidget *parent)
    : QWidget(parent)
    , m_segments(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("stats-limit-picker"));
    setAccessibleName(title);
    setToolTip(title);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const DatabaseStatsViewModel::Limit limit : DatabaseStatsViewModel::allLimits()) {
        auto *segment = new QToolButton;
        segment->setObjectName(QStringLiteral("stats-limit-%1").arg(int(limit)));
        segment->setText(segmentText(limit));
        segment->setCheckable(true);
        segment->setAutoRaise(false);
        segment->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_segments->addButton(segment, int(limit));
        layout->addWidget(segment);
    }
    m_segments->setExclusive(true);
    setLimit(DatabaseStatsViewModel::Limit::ten);
    // idClicked follows clicks, not setChecked, so a call of setLimit moves the selection without
    // emitting limitChosen.
    connect(m_segments, &QButtonGroup::idClicked, this, [this](int id) {
        if (const auto limit = DatabaseStatsViewModel::limitFromRawValue(id))
            emit limitChosen(*limit);
    });
}

DatabaseStatsViewModel::Limit StatsLimitPicker::limit() const
{
    // An id that stands for no limit reads as ten, the same choice the constructor starts with.
    return DatabaseStatsViewModel::limitFromRawValue(m_segments->checkedId()).value_or(DatabaseStatsViewModel::Limit::ten);
}

void StatsLimitPicker::setLimit(DatabaseStatsViewModel::Limit limit)
{
    // The group returns null for an id it doesn't hold; the current selection then stays.
    if (QAbstractButton *segment = m_segments->button(int(limit)))
        segment->setChecked(true);
}

QString StatsLimitPicker::segmentText(DatabaseStatsViewModel::Limit limit)
{
    return tr("Top %1 objects").arg(int(limit));
}
