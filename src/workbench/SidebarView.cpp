/*
 * Stacks the database list, its toolbar and, when the current database proves usable, a detail
 * area. The list and toolbar share one model, whose selection signal is passed on to the sidebar's
 * own listeners. Each change of the active database starts a connection check in updateDetail, and
 * its answer reaches showDetail, which creates, retargets or removes the detail area.
 */
#include "SidebarView.h"

#include "DatabaseDetailView.h"
#include "DatabaseListModel.h"
#include "DatabaseListToolbarBottom.h"
#include "DatabaseListView.h"
#include "ProjectWindow.h"
#include "SheetHost.h"
#include "database_service/DatabaseService.h"
#include "project/CurrentDatabase.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/GuardedFuture.h"
#include "project/Project.h"
#include "project/ProjectDocument.h"

#include <QFuture>
#include <QListWidget>
#include <QVBoxLayout>

// The list and the toolbar take the model by reference, so it has to be initialised before them;
// the declaration order of the members decides that.
SidebarView::SidebarView(ProjectWindow &window, ProjectDocumentHost &host)
    : m_window(window)
    , m_model(new DatabaseListModel(window.document().project(), window.currentDatabase(), this))
    , m_listView(new DatabaseListView(*m_model, window.databaseServiceRegistry(), window.sheetNavigator(),
                                      window.openStatisticsWindow()))
    , m_toolbar(new DatabaseListToolbarBottom(*m_model, window.currentDatabase(), window.sheetNavigator(), host))
    , m_sheetHost(new SheetHost(&window, window.sheetNavigator(), window.currentDatabase(),
                                window.document().project(), window.databaseServiceRegistry(), this))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("sidebar"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_listView, 1);
    m_layout->addWidget(m_toolbar);

    connect(m_model, &DatabaseListModel::selectedDatabaseChanged, this, &SidebarView::selectedDatabaseChanged);
    connect(&window.currentDatabase(), &CurrentDatabase::activeDatabaseChanged, this, &SidebarView::updateDetail);
    updateDetail();
}

SidebarView::~SidebarView() = default;

const std::optional<QString> &SidebarView::selectedDatabase() const
{
    return m_model->selectedDatabase();
}

QListWidget &SidebarView::databaseList() const
{
    return m_listView->list();
}

void SidebarView::updateDetail()
{
    // Raised even when there is no service, so a pending check is outdated too. If database A
    // asked as 3 and B then asks as 4, A's late answer is ignored.
    const quint64 generation = ++m_detailGeneration;
    const auto &database = m_window.currentDatabase().activeDatabase();
    const auto &registry = m_window.databaseServiceRegistry();
    const auto service = database ? registry->service(*database->databaseContext()) : nullptr;
    if (!service) {
        showDetail(false);
        return;
    }
    // The connection check runs on the service's worker; only the answer for
    // the newest current database counts.
    GuardedFuture(service->isValid())
        .then(this,
              [this, generation](bool valid) {
                  if (generation == m_detailGeneration)
                      showDetail(valid);
              })
        .onFailed(this, [this, generation] {
            if (generation == m_detailGeneration)
                showDetail(false);
        });
}

void SidebarView::showDetail(bool shown)
{
    // Read again rather than passed in: callers with an asynchronous answer have checked the
    // generation, so this is still the database that was tested.
    const auto &database = m_window.currentDatabase().activeDatabase();
    if (!shown || !database) {
        // The next detail area starts with the outline again.
        delete m_detail;
        m_detail = nullptr;
        return;
    }
    // Retargeting the existing view avoids building a new one at each switch between valid
    // databases.
    if (m_detail) {
        m_detail->setDatabase(database);
        return;
    }
    m_detail = new DatabaseDetailView(database, &m_window.sheetNavigator(), m_window.databaseServiceRegistry());
    // Goes below the toolbar, with the same stretch as the list, and the layout gives the view its
    // parent.
    m_layout->addWidget(m_detail, 1);
}
