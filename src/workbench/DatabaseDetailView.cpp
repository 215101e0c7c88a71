/*
 * Shows one pane for the database below a toolbar that selects which. A new selection and a new
 * database both end in rebuildPane(), which deletes the old pane and makes the next from the
 * present state. Selection 0 asks entityList() for the entities, and other selections show the
 * database's information. A text label fills in when the pane cannot be made.
 */
#include "DatabaseDetailView.h"

#include "DetailToolbarTop.h"
#include "database_service/DatabaseService.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/SheetNavigator.h"
#include "schema/EntityListView.h"
#include "statistics/DatabaseInformationView.h"

#include <QLabel>
#include <QVBoxLayout>

DatabaseDetailView::DatabaseDetailView(std::shared_ptr<Database> database, SheetNavigator *navigator,
                                       std::shared_ptr<DatabaseServiceRegistry> registry,
                                       OpenSchemaWindow openSchemaWindow, QWidget *parent)
    : QWidget(parent)
    , m_database(std::move(database))
    , m_navigator(navigator)
    , m_registry(registry)
    , m_openSchemaWindow(std::move(openSchemaWindow))
    , m_toolbar(new DetailToolbarTop)
{
    setObjectName(QStringLiteral("database-detail"));
    setMinimumHeight(minimumAreaHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    connect(m_toolbar, &DetailToolbarTop::selectionChanged, this, &DatabaseDetailView::rebuildPane);
    rebuildPane();
}

void DatabaseDetailView::setDatabase(std::shared_ptr<Database> database)
{
    // The same database keeps its pane, and with it the state of the widgets inside.
    if (database == m_database)
        return;
    m_database = std::move(database);
    rebuildPane();
}

void DatabaseDetailView::rebuildPane()
{
    // Deleting the pane also takes it out of the layout, which leaves index 1 free. Each path
    // below sets m_pane again.
    delete m_pane;
    const bool entities = m_toolbar->selection() == 0;
    if (entities) {
        if (QWidget *list = entityList()) {
            m_pane = list;
            static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_pane, 1);
            return;
        }
    }
    if (!entities && m_database) {
        m_pane = new DatabaseInformationView(m_database, m_registry);
        m_pane->setObjectName(QStringLiteral("detail-database-properties"));
        static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_pane, 1);
        return;
    }
    const QString name = m_database ? m_database->databaseContext()->name() : QString();
    auto *label = new QLabel(entities ? tr("Tables, indexes, triggers and views of “%1”").arg(name)
                                      : tr("Properties of “%1”").arg(name));
    // The label bears the same object name as the information view, so the properties pane is
    // found by one name in either form.
    label->setObjectName(entities ? QStringLiteral("detail-entity-list") : QStringLiteral("detail-database-properties"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setContentsMargins(8, 10, 8, 0);
    m_pane = label;
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_pane, 1);
}

// Returns null when anything the list needs is absent, which makes rebuildPane() show the label.
// The new list has no parent until it is inserted into the layout.
QWidget *DatabaseDetailView::entityList() const
{
    const auto registry = m_registry.lock();
    if (!registry || !m_navigator || !m_database)
        return nullptr;
    const auto service = registry->service(*m_database->databaseContext());
    const auto metadata = service ? service->metadata() : nullptr;
    if (!metadata)
        return nullptr;
    return new EntityListView(metadata, *m_navigator, m_openSchemaWindow);
}
