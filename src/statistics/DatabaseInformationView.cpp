/*
 * Builds the scrollable information panel of one database and keeps its rows up to date. The
 * constructor lays out the title, the form and the button, then starts the first read of the
 * settings. Changes of the settings model or of the database's context both lead to a complete
 * rebuild of the rows, which reads the current state afresh. The button goes its own way and opens
 * the statistics window.
 */
#include "DatabaseInformationView.h"

#include "ConnectionSettingsViewModel.h"
#include "DatabaseStatisticsWindow.h"
#include "FactsFormView.h"

#include "project/AppSymbol.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"
#include "widgets/SecondaryTextColour.h"
#include "widgets/SymbolIcon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

// The settings model is built from m_database, not from the parameter, which has been moved from
// by then. Members are initialised in the order of their declaration, so m_database must stay
// declared before m_settings.
DatabaseInformationView::DatabaseInformationView(std::shared_ptr<Database> database,
                                                 std::weak_ptr<DatabaseServiceRegistry> registry, QWidget *parent)
    : QWidget(parent)
    , m_database(std::move(database))
    , m_registry(registry)
    , m_settings(new ConnectionSettingsViewModel(m_database->databaseContext()->id(),
                                                 ConnectionSettingsViewModel::registryService(m_database, registry),
                                                 this))
    , m_form(new FactsFormView(labelWidth, Qt::AlignBottom))
    , m_statisticsButton(new QPushButton(symbolIcon(AppSymbol::chart), tr("Open statistics and detailed information")))
{
    setObjectName(QStringLiteral("database-information"));
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 6, 6, 6);
    column->setSpacing(16);

    auto *header = new QWidget;
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 6, 0, 0);
    headerLayout->setSpacing(6);
    auto *title = new QLabel(tr("Database information"));
    title->setObjectName(QStringLiteral("database-information-title"));
    applySecondaryTextColour(*title, *this);
    headerLayout->addWidget(title, 0, Qt::AlignLeft);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    headerLayout->addWidget(line);
    column->addWidget(header);
    column->addWidget(m_form);

    m_statisticsButton->setObjectName(QStringLiteral("database-information-open-statistics"));
    m_statisticsButton->setFlat(true);
    m_statisticsButton->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_statisticsButton, 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidget(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A permanent scroll bar keeps the width left for the rows the same whether or not they fit
    // the height.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(m_settings, &ConnectionSettingsViewModel::changed, this, &DatabaseInformationView::rebuild);
    // Name and path come straight from the context, so they are redrawn at once without waiting
    // for the settings to be read again.
    connect(m_database.get(), &Database::databaseContextChanged, this, &DatabaseInformationView::rebuild);
    connect(m_statisticsButton, &QPushButton::clicked, this, &DatabaseInformationView::openStatistics);
    // With no service the refresh emits no signal, as hasService() was false already. The explicit
    // rebuild that follows makes sure name and path show in that case too.
    m_settings->refresh();
    rebuild();
}

QString DatabaseInformationView::pathText(const QUrl &url)
{
    // The result is for display: a space appears as %20 and a percent sign as %25, so it cannot be
    // used as a local file path.
    return url.path(QUrl::FullyEncoded);
}

void DatabaseInformationView::rebuild()
{
    // The context is fetched on each rebuild because the database may have replaced it.
    const DatabaseContext &context = *m_database->databaseContext();
    QList<FactRow> rows{FactRow::row(QStringLiteral("Name"), context.name())};
    if (const auto url = context.resolvedURL())
        rows.append(FactRow::row(QStringLiteral("Path"), pathText(*url)));
    // Both tests are needed: settings are absent before the first read is complete, and those of
    // an earlier read remain after the service has gone.
    if (m_settings->hasService() && m_settings->settings()) {
        const ConnectionSettings &settings = *m_settings->settings();
        // The line break fits the label into the narrow label column.
        rows.append(FactRow::row(QStringLiteral("SQLite3 lib\nversion"), settings.sqliteVersion));
        rows.append(FactRow::divider());
        rows.append(FactRow::row(QStringLiteral("Foreign Keys"), settings.foreignKeys));
        rows.append(FactRow::row(QStringLiteral("Journal mode"), settings.journalMode));
        rows.append(FactRow::row(QStringLiteral("Read only"), settings.readOnly));
    }
    rows.append(FactRow::divider());
    m_form->setRows(rows);
}

void DatabaseInformationView::openStatistics() const
{
    // The lock only tests that the registry still exists; the window is given the weak pointer, so
    // this view passes on no ownership.
    if (!m_registry.lock())
        return;
    DatabaseStatisticsWindow{m_database, m_registry}.open();
}
