/*
 * Loads a table's size figures when the widget is shown and swaps the spinner for them once they
 * arrive. Showing it starts the view model's load; the model's two signals then lead either to a
 * fresh detail view or to an update of the error label.
 */
#include "DBTableStatsView.h"

#include "DbTableStatsDetailView.h"
#include "StatsViewModel.h"

#include "project/AppColor.h"
#include "widgets/Spinner.h"

#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

DBTableStatsView::DBTableStatsView(const std::shared_ptr<DatabaseMetadataService> &metadata, const QString &tableName,
                                   QWidget *parent)
    : QWidget(parent)
    , m_viewModel(new StatsViewModel(metadata, tableName, this))
    , m_layout(new QVBoxLayout(this))
    , m_error(new QLabel)
    , m_progress(new QWidget)
{
    setObjectName(QStringLiteral("table-stats"));
    m_layout->setContentsMargins(0, 10, 0, 10);
    m_error->setObjectName(QStringLiteral("table-stats-error"));
    // Plain text keeps characters such as "<" in an error message from being read as markup.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setContentsMargins(8, 8, 8, 8);
    m_error->hide();
    m_progress->setObjectName(QStringLiteral("table-stats-progress"));
    m_progress->setFixedSize(100, 50);
    auto *spinnerLayout = new QVBoxLayout(m_progress);
    spinnerLayout->addWidget(new Spinner, 0, Qt::AlignCenter);
    m_layout->addWidget(m_error);
    m_layout->addWidget(m_progress, 0, Qt::AlignHCenter);
    m_layout->addStretch(1);
    connect(m_viewModel, &StatsViewModel::statsChanged, this, &DBTableStatsView::showStats);
    connect(m_viewModel, &StatsViewModel::errorMessageChanged, this, &DBTableStatsView::showError);
}

void DBTableStatsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and do not start another load.
    if (!event->spontaneous())
        m_viewModel->load();
}

void DBTableStatsView::showStats()
{
    // Each load builds a new detail view, so the previous one goes first; on the first load the
    // pointer is null and the delete does nothing. Both optionals must be set when the signal
    // arrives.
    delete m_detail;
    m_detail = new DbTableStatsDetailView(*m_viewModel->stats(), *m_viewModel->pageBytes());
    m_progress->hide();
    // Position 1 lies just below the error label, which is at 0.
    m_layout->insertWidget(1, m_detail, 1);
}

void DBTableStatsView::showError()
{
    QPalette palette = m_error->palette();
    palette.setColor(QPalette::WindowText, AppColor::systemOrange());
    m_error->setPalette(palette);
    m_error->setText(m_viewModel->errorMessage().value_or(QString()));
    m_error->setVisible(m_viewModel->errorMessage().has_value());
}
