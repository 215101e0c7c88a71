/*
 * Gathers the facts of one database from three sources and shows them as form rows. The settings
 * model, the statistics model and the registry each signal their changes, and each signal leads to
 * the same complete rebuild, which hands the combined input to DatabaseFacts.
 */
#include "DatabaseMetadataView.h"

#include "ConnectionSettingsViewModel.h"
#include "DatabaseFacts.h"
#include "DatabaseStatsViewModel.h"
#include "FactsFormView.h"

#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"

#include <QVBoxLayout>

// The statistics model is kept as a reference and read on each rebuild, so it must outlive this
// view's use of it.
DatabaseMetadataView::DatabaseMetadataView(std::shared_ptr<Database> database,
                                           std::weak_ptr<DatabaseServiceRegistry> registry,
                                           DatabaseStatsViewModel &statistics, QWidget *parent)
    : QWidget(parent)
    , m_database(std::move(database))
    , m_registry(registry)
    , m_statistics(statistics)
    , m_settings(new ConnectionSettingsViewModel(m_database->databaseContext()->id(),
                                                 ConnectionSettingsViewModel::registryService(m_database, registry),
                                                 this))
    , m_form(new FactsFormView(labelWidth, Qt::AlignTop))
{
    setObjectName(QStringLiteral("database-metadata"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 6, 6);
    layout->addWidget(m_form);
    layout->addStretch(1);
    connect(m_settings, &ConnectionSettingsViewModel::changed, this, &DatabaseMetadataView::rebuild);
    connect(&m_statistics, &DatabaseStatsViewModel::statisticsChanged, this, &DatabaseMetadataView::rebuild);
    // The signal covers all the registry's databases, hence the id test; the id is read at that
    // moment, not captured.
    if (const auto live = m_registry.lock())
        connect(live.get(), &DatabaseServiceRegistry::databaseFileRefreshed, this, [this](const DatabaseID &id) {
            if (id == m_database->databaseContext()->id())
                rebuild();
        });
    m_settings->refresh();
    rebuild();
}

void DatabaseMetadataView::rebuild()
{
    DatabaseFacts::Input input;
    const auto registry = m_registry.lock();
    // If this fails, settings stay absent and the form is emptied, even when the statistics below
    // are loaded.
    if (registry && m_settings->hasService() && m_settings->settings()) {
        input.settings = m_settings->settings();
        input.file = registry->databaseFile(*m_database->databaseContext());
    }
    input.global = m_statistics.global();
    input.schema = m_statistics.schema();
    m_form->setRows(DatabaseFacts::rows(input));
}
