#pragma once

#include "DbTableStatsDetailView.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class DatabaseMetadataService;

class StatsViewModel;
class QLabel;
class QVBoxLayout;

// The table size section of a table's schema window: loads the table's size
// figures each time it is shown and then shows them; until they are there,
// and after a failure (whose text shows in orange above), a progress
// indicator. GUI thread.
class DBTableStatsView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int preferredWidth = 480;

    DBTableStatsView(const std::shared_ptr<DatabaseMetadataService> &metadata, const QString &tableName,
                     QWidget *parent = nullptr);

    [[nodiscard]] StatsViewModel &viewModel() const noexcept { return *m_viewModel; }
    // The figures once loaded, else null.
    [[nodiscard]] DbTableStatsDetailView *detail() const { return m_detail; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showStats();
    void showError();

    StatsViewModel *m_viewModel;
    QVBoxLayout *m_layout;
    QLabel *m_error;
    QWidget *m_progress;
    QPointer<DbTableStatsDetailView> m_detail;
};
