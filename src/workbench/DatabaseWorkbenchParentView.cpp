#include "DatabaseWorkbenchParentView.h"

#include "DatabaseWorkbenchMainView.h"
#include "InspectorBinding.h"
#include "TabBar.h"
#include "WarningBarRow.h"
#include "WorkbenchTexts.h"
#include "database_service/DatabaseService.h"
#include "execution/DatabaseWorkbenchSidebarRight.h"
#include "execution/OperationResultsViewModel.h"
#include "project/AppColor.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/GuardedFuture.h"
#include "project/WarningBar.h"
#include "widgets/PlaceholderView.h"

#include <QFuture>
#include <QSplitter>
#include <QStackedWidget>
#include <QUuid>
#include <QVBoxLayout>

DatabaseWorkbenchParentView::DatabaseWorkbenchParentView(std::shared_ptr<Database> database,
                                                         std::weak_ptr<DatabaseServiceRegistry> registry,
                                                         QPointer<SheetNavigator> sheetNavigator,
                                                         std::function<void()> noteChangeDone, QWidget *parent)
    : QWidget(parent)
    , m_database(std::move(database))
    , m_registry(std::move(registry))
    , m_sheetNavigator(std::move(sheetNavigator))
    , m_noteChangeDone(std::move(noteChangeDone))
    , m_showInspector(new InspectorBinding(this))
    , m_warningBar(new WarningBar(this))
    , m_model(new OperationResultsViewModel({}, this))
    , m_pages(new QStackedWidget)
{
    setObjectName(WorkbenchObjectNames::frame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    // Empty while the first check runs.
    m_pages->addWidget(new QWidget);

    connect(m_showInspector, &InspectorBinding::valueChanged, this, &DatabaseWorkbenchParentView::updateInspectorColumn);
    connect(m_database.get(), &Database::databaseContextChanged, this, &DatabaseWorkbenchParentView::checkAvailability);
    connect(m_database.get(), &Database::editorsChanged, this, &DatabaseWorkbenchParentView::checkAvailability);
    checkAvailability();
}

DatabaseWorkbenchParentView::~DatabaseWorkbenchParentView()
{
    // The tabs' main views use the frame's shared state as they go.
    delete m_pages;
}

QWidget *DatabaseWorkbenchParentView::inspectorColumn() const
{
    return m_inspectorColumn;
}

QString DatabaseWorkbenchParentView::unavailableTitle(const Database &database)
{
    const DatabaseContext &context = *database.databaseContext();
    const std::optional<QUrl> url = context.fileURL();
    return WorkbenchTexts::unavailableTitle(context.name(), url ? url->path(QUrl::FullyEncoded)
                                                                : WorkbenchTexts::filePathUnknown);
}

QColor DatabaseWorkbenchParentView::tabHighlightColor()
{
    return AppColor::currentScheme() == AppColor::Scheme::dark ? QColor(255, 255, 255, 36) : QColor(0, 0, 0, 22);
}

void DatabaseWorkbenchParentView::checkAvailability()
{
    const quint64 generation = ++m_generation;
    const auto registry = m_registry.lock();
    const auto service = registry ? registry->service(*m_database->databaseContext()) : nullptr;
    if (!service) {
        showAvailability(false);
        return;
    }
    // The check runs on the connection's worker; only the newest answer
    // counts.
    GuardedFuture(service->isValid())
        .then(this,
              [this, generation](bool valid) {
                  if (generation == m_generation)
                      showAvailability(valid);
              })
        .onFailed(this, [this, generation] {
            if (generation == m_generation)
                showAvailability(false);
        });
}

void DatabaseWorkbenchParentView::showAvailability(bool available)
{
    if (available) {
        if (!m_workbench)
            buildWorkbench();
        m_pages->setCurrentWidget(m_workbench);
        return;
    }
    const QString title = unavailableTitle(*m_database);
    if (!m_unavailable) {
        m_unavailable = new PlaceholderView(WorkbenchTexts::unavailableSymbol, title, std::nullopt,
                                            WorkbenchTexts::unavailableIconSize, QWIDGETSIZE_MAX);
        m_unavailable->setObjectName(WorkbenchObjectNames::unavailable);
        m_pages->addWidget(m_unavailable);
    } else {
        m_unavailable->setTexts(title, std::nullopt);
    }
    m_pages->setCurrentWidget(m_unavailable);
}

void DatabaseWorkbenchParentView::buildWorkbench()
{
    // Set first: making a tab's editor may turn the event loop, and a later
    // answer of the check must find the workbench there.
    m_workbench = new QSplitter(Qt::Horizontal);
    m_workbench->setChildrenCollapsible(false);
    m_pages->addWidget(m_workbench);

    auto *left = new QWidget;
    left->setMinimumWidth(minimumLeftColumnWidth);
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_warningBarRow = new WarningBarRow(m_warningBar);
    column->addWidget(m_warningBarRow);

    const QPointer<OperationResultsViewModel> model(m_model);
    m_tabBar = new TabBar(
        m_database, QUuid::createUuid(),
        [this, model](const std::shared_ptr<SQLEditorContent> &tab) -> QWidget * {
            return model ? makeMainView(tab) : nullptr;
        },
        [] { return std::make_shared<SQLEditorContent>(QUuid::createUuid(), WorkbenchTexts::newTabLabel); },
        [this](const QUuid &) { resetResults(); });
    m_tabBar->setHighlightColor(tabHighlightColor());
    column->addWidget(m_tabBar, 1);

    m_workbench->insertWidget(0, left);
    m_workbench->setStretchFactor(0, 1);
    updateInspectorColumn();
}

QWidget *DatabaseWorkbenchParentView::makeMainView(const std::shared_ptr<SQLEditorContent> &tab)
{
    DatabaseWorkbenchMainView::Environment environment{m_registry, m_model, m_sheetNavigator, m_noteChangeDone};
    return new DatabaseWorkbenchMainView(*m_showInspector, tab, m_database, m_warningBar, std::move(environment));
}

void DatabaseWorkbenchParentView::resetResults()
{
    // A newly selected tab starts without results.
    m_model->clear();
}

void DatabaseWorkbenchParentView::updateInspectorColumn()
{
    if (!m_workbench)
        return;
    const bool shown = m_showInspector->value().kind() != InspectorState::Kind::hidden;
    if (shown == (m_inspectorColumn != nullptr))
        return;
    if (!shown) {
        delete m_inspectorColumn;
        m_inspectorColumn = nullptr;
        return;
    }
    m_inspectorColumn = new DatabaseWorkbenchSidebarRight(m_showInspector->value(), m_model->hasDisplayableResult());
    m_inspectorColumn->setMinimumWidth(300);
    connect(m_showInspector, &InspectorBinding::valueChanged, m_inspectorColumn,
            &DatabaseWorkbenchSidebarRight::setShowInspector);
    connect(m_model, &OperationResultsViewModel::operationResultChanged, m_inspectorColumn,
            [this] { m_inspectorColumn->setHasData(m_model->hasDisplayableResult()); });
    m_workbench->addWidget(m_inspectorColumn);
    m_workbench->setStretchFactor(1, 0);
}
