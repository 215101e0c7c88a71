#include "DatabaseDetailView.h"

#include "DetailToolbarTop.h"
#include "project/Database.h"

#include <QLabel>
#include <QVBoxLayout>

DatabaseDetailView::DatabaseDetailView(std::shared_ptr<Database> database, QWidget *parent)
    : QWidget(parent)
    , m_database(std::move(database))
    , m_toolbar(new DetailToolbarTop)
{
    setObjectName(QStringLiteral("database-detail"));
    setMinimumHeight(minimumAreaHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addStretch(1);
    connect(m_toolbar, &DetailToolbarTop::selectionChanged, this, &DatabaseDetailView::rebuildPane);
    rebuildPane();
}

void DatabaseDetailView::setDatabase(std::shared_ptr<Database> database)
{
    if (database == m_database)
        return;
    m_database = std::move(database);
    rebuildPane();
}

void DatabaseDetailView::rebuildPane()
{
    delete m_pane;
    const bool entities = m_toolbar->selection() == 0;
    const QString name = m_database ? m_database->databaseContext()->name() : QString();
    auto *label = new QLabel(entities ? tr("Tables, indexes, triggers and views of “%1”").arg(name)
                                      : tr("Properties of “%1”").arg(name));
    label->setObjectName(entities ? QStringLiteral("detail-entity-list") : QStringLiteral("detail-database-properties"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setContentsMargins(8, 10, 8, 0);
    m_pane = label;
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_pane);
}
