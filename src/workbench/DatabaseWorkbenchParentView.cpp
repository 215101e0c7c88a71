/*
 * Shows a database's workbench while its service counts as usable, and otherwise a placeholder
 * naming the database and its file. checkAvailability() decides, at once or when the validity
 * check answers, and showAvailability() switches the page stack, building the workbench the first
 * time it is needed. The tab bar calls back to makeMainView() for a tab's page and to
 * showResultsOf() for the results on show. One inspector binding joins the tabs' pages with the
 * inspector column, which is made and deleted as that state and the selected results change.
 */
#include "DatabaseWorkbenchParentView.h"

#include "DatabaseWorkbenchMainView.h"
#include "InspectorBinding.h"
#include "TabBar.h"
#include "WarningBarRow.h"
#include "WorkbenchSession.h"
#include "WorkbenchSessions.h"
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
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

// The initialisers build on one another: the warning bar comes from m_sessions and m_model starts
// as m_noResults, so the class must declare them in that order. The database must not be null, as
// its id is read here. Without sessions passed in, the frame makes and owns its own.
DatabaseWorkbenchParentView::DatabaseWorkbenchParentView(std::shared_ptr<Database> database,
                                                         std::weak_ptr<DatabaseServiceRegistry> registry,
                                                         QPointer<SheetNavigator> sheetNavigator,
                                                         std::function<void()> noteChangeDone,
                                                         WorkbenchSessions *sessions, QWidget *parent)
    : QWidget(parent)
    , m_database(std::move(database))
    , m_registry(std::move(registry))
    , m_sheetNavigator(std::move(sheetNavigator))
    , m_noteChangeDone(std::move(noteChangeDone))
    , m_sessions(sessions ? sessions : new WorkbenchSessions(this))
    , m_showInspector(new InspectorBinding(this))
    , m_warningBar(&m_sessions->warningBar(m_database->id()))
    , m_noResults(new OperationResultsViewModel({}, this))
    , m_model(m_noResults)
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
    // A closed tab's run ends with it, once the tab's main view has gone.
    connect(
        m_database.get(), &Database::editorsChanged, m_sessions,
        [sessions = m_sessions, database = std::weak_ptr<Database>(m_database)] {
            // The connection is stored with the database, so a shared pointer captured in it would
            // keep the database alive through itself; hence the weak one.
            if (const auto strong = database.lock())
                sessions->keepTabsOf(*strong);
        },
        Qt::QueuedConnection);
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
    // The path stays percent-encoded: "/tmp/my db" is shown as "/tmp/my%20db".
    return WorkbenchTexts::unavailableTitle(context.name(), url ? url->path(QUrl::FullyEncoded)
                                                                : WorkbenchTexts::filePathUnknown);
}

QColor DatabaseWorkbenchParentView::tabHighlightColor()
{
    // An alpha of 36 out of 255 is about 14 percent white, and 22 about 9 percent black.
    return AppColor::currentScheme() == AppColor::Scheme::dark ? QColor(255, 255, 255, 36) : QColor(0, 0, 0, 22);
}

void DatabaseWorkbenchParentView::checkAvailability()
{
    // Raised before the direct answers below as well, so that they also outdate a check still
    // waiting.
    const quint64 generation = ++m_generation;
    const auto registry = m_registry.lock();
    const auto service = registry ? registry->service(*m_database->databaseContext()) : nullptr;
    if (!service) {
        showAvailability(false);
        return;
    }
    // A run of one of its tabs holds the connection; the check would wait
    // for the run to end.
    if (m_sessions->hasRunUnderWay(m_database->id())) {
        showAvailability(true);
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
        // The workbench is built once and kept. Becoming unavailable only turns the page, so the
        // tabs are still there when the database comes back.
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

    // A callback that runs while the tab bar is still being made finds m_tabBar not yet set;
    // neither makeMainView() nor showResultsOf() uses it.
    m_tabBar = new TabBar(
        m_database, QUuid::createUuid(),
        [this](const std::shared_ptr<SQLEditorContent> &tab) -> QWidget * { return makeMainView(tab); },
        [] { return std::make_shared<SQLEditorContent>(QUuid::createUuid(), WorkbenchTexts::newTabLabel); },
        [this](const QUuid &tab) { showResultsOf(tab); });
    m_tabBar->setHighlightColor(tabHighlightColor());
    connect(m_tabBar, &TabBar::edited, this, [this] {
        // An empty std::function throws when called, so a frame made without the callback skips
        // it.
        if (m_noteChangeDone)
            m_noteChangeDone();
    });
    column->addWidget(m_tabBar, 1);

    // Inserted at index 0 and not appended, because showResultsOf() may already have put the
    // inspector column into the splitter while the tab bar was being made.
    m_workbench->insertWidget(0, left);
    m_workbench->setStretchFactor(0, 1);
    // Catches up with an inspector state set before the workbench existed, when
    // updateInspectorColumn() returned early.
    updateInspectorColumn();
}

QWidget *DatabaseWorkbenchParentView::makeMainView(const std::shared_ptr<SQLEditorContent> &tab)
{
    // session() gives a reference, so a page has a session from its start, whereas
    // existingSession() in showResultsOf() may give null.
    DatabaseWorkbenchMainView::Environment environment{
        m_registry, &m_sessions->session(m_database->id(), tab->id()), m_sheetNavigator, m_noteChangeDone};
    return new DatabaseWorkbenchMainView(*m_showInspector, tab, m_database, m_warningBar, std::move(environment));
}

void DatabaseWorkbenchParentView::showResultsOf(const QUuid &tab)
{
    // A tab shows its own latest run; one that never ran shows none.
    WorkbenchSession *session = m_sessions->existingSession(m_database->id(), tab);
    OperationResultsViewModel *shown = session ? &session->results() : m_noResults;
    if (shown == m_model)
        return;
    m_model = shown;
    // The inspector column follows the results on show.
    delete m_inspectorColumn;
    // Null is what lets updateInspectorColumn() make a new column, for the model stored above, if
    // the inspector is on show.
    m_inspectorColumn = nullptr;
    updateInspectorColumn();
}

void DatabaseWorkbenchParentView::updateInspectorColumn()
{
    if (!m_workbench)
        return;
    const bool shown = m_showInspector->value().kind() != InspectorState::Kind::hidden;
    // Only a step between hidden and shown adds or removes the column. A change of content, such
    // as from the docs to a cell, reaches the standing column through its own connection.
    if (shown == (m_inspectorColumn != nullptr))
        return;
    QWidget *frame = window();
    if (!shown) {
        // A window held at the minimum the column forced on it gets its
        // width back; one the user made wider keeps it.
        const int forced = std::max(frame->minimumWidth(), frame->minimumSizeHint().width());
        // Measured while the column still stands, since its removal can lower the minimum. With
        // 900 before and a forced minimum of 1100, a window now at 1100 returns to 900, while one
        // at 1300 was widened by the user and stays.
        const bool widened = m_widthBeforeInspector && frame->width() > *m_widthBeforeInspector &&
                             frame->width() <= forced;
        delete m_inspectorColumn;
        m_inspectorColumn = nullptr;
        if (widened) {
            // resize() does not go below the minimum width, so that is lifted first.
            frame->setMinimumWidth(0);
            frame->resize(*m_widthBeforeInspector, frame->height());
        }
        m_widthBeforeInspector.reset();
        return;
    }
    m_inspectorColumn = new DatabaseWorkbenchSidebarRight(m_showInspector->value(), m_model->hasDisplayableResult());
    m_inspectorColumn->setMinimumWidth(inspectorMinimumWidth());
    connect(m_showInspector, &InspectorBinding::valueChanged, m_inspectorColumn,
            &DatabaseWorkbenchSidebarRight::setShowInspector);
    // Bound to the model of this moment. The column is the context, so deleting it on a change of
    // tab also ends the connection to the old model.
    connect(m_model, &OperationResultsViewModel::operationResultChanged, m_inspectorColumn,
            [this] { m_inspectorColumn->setHasData(m_model->hasDisplayableResult()); });
    // Taken before the column is added, which can force the window wider.
    m_widthBeforeInspector = frame->width();
    m_workbench->addWidget(m_inspectorColumn);
    m_workbench->setStretchFactor(1, 0);
}

int DatabaseWorkbenchParentView::inspectorMinimumWidth() const
{
    // The column is 300 wide at least, unless the window would then reach
    // past its screen: it then takes what the screen and the left column
    // leave it.
    constexpr int preferred = 300;
    constexpr int smallest = 160;
    const QWidget *frame = window();
    const QScreen *screen = frame->screen();
    // The left column is not in the splitter yet when the inspector is made during
    // buildWorkbench().
    if (!screen || !m_workbench->widget(0))
        return preferred;
    // A window already wider than its screen counts as no growth. On a 1440 wide screen a 1200
    // wide window can grow by 240; a left column 20 above its minimum and a handle of 5 make the
    // room 255, which lies within 160 to 300 and is used as it is.
    const int growth = std::max(0, screen->availableGeometry().width() - frame->frameGeometry().width());
    const int leftSpare = m_workbench->widget(0)->width() - m_workbench->widget(0)->minimumWidth();
    const int room = growth + leftSpare - m_workbench->handleWidth();
    return std::clamp(room, smallest, preferred);
}
