/*
 * Lays out the sidebar and a two-page detail stack in a splitter, then keeps the stack on the
 * right page. Changes of the sidebar's selection, of the window's active database and of the
 * project's list all end in updateDetail, which works out the page afresh from current state.
 * Beside that, the view passes the warning bar of the workbench's current frame to the sidebar's
 * sheet host. A notification with file URLs takes a path of its own: the URLs are sorted, good
 * ones go into the project, and an alert names the rest.
 */
#include "ProjectView.h"

#include "ActiveWorkbenchView.h"
#include "DatabaseWorkbenchParentView.h"
#include "ProjectDocumentHost.h"
#include "ProjectWindow.h"
#include "SheetHost.h"
#include "SidebarView.h"
#include "WorkbenchPlaceholderView.h"
#include "database_service/DefaultDatabaseFileService.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/CurrentDatabase.h"
#include "project/Project.h"
#include "project/ProjectDocument.h"
#include "project/WarningBar.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Expects at least one name. One name "a.txt" takes the singular sentence; "a.txt" and "b.txt" are
// joined as "a.txt,b.txt" before the plural one.
QString invalidFilesText(const QStringList &names)
{
    if (names.size() == 1)
        return names.first() + QStringLiteral(" does not seem to be a valid SQLite file");
    return names.join(QLatin1Char(',')) + QStringLiteral(" do not seem to be a valid SQLite files");
}

std::shared_ptr<Database> databaseForFile(const QUrl &url)
{
    // "/tmp/a.db" gives "a.db"; a path that is empty or ends in a slash has no file name and takes
    // the fallback.
    QString name = QFileInfo(url.path()).fileName();
    if (name.isEmpty())
        name = QStringLiteral("unknown.sqlite");
    // The project is not searched for an entry with the same URL here; each call makes a new
    // Database.
    return std::make_shared<Database>(std::make_shared<DatabaseContext>(
        url, name, DatabaseID::create(), ConnectionConfiguration{}, DatabaseConfiguration::defaultConfiguration(),
        FileMode::requiresSecurityScope));
}

} // namespace

// Reads the window's current database, navigator, registry and sessions, so ProjectWindow must
// have made them before it builds this view.
ProjectView::ProjectView(ProjectWindow &window, ProjectDocumentHost &host)
    : m_window(window)
    , m_host(host)
    , m_sidebar(new SidebarView(window, host))
    , m_detail(new QStackedWidget)
    , m_placeholder(new WorkbenchPlaceholderView)
    , m_workbench(new ActiveWorkbenchView(
          window.currentDatabase(), window.sheetNavigator(), window.databaseServiceRegistry(),
          [&host, &window] { host.noteChangeDone(&window.document()); }, window.workbenchSessions()))
{
    setObjectName(QStringLiteral("project-view"));
    m_sidebar->setMinimumWidth(sidebarMinimumWidth);
    m_detail->addWidget(m_placeholder);
    m_detail->addWidget(m_workbench);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("project-split"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_sidebar);
    splitter->addWidget(m_detail);
    // Extra width goes to the detail column alone; the sidebar keeps its size when the window
    // grows.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // With the default width of 1024 this starts as 300 and 724.
    splitter->setSizes({sidebarMinimumWidth, ProjectWindow::defaultWidth - sidebarMinimumWidth});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // The sidebar may have selected the project's only database already.
    m_selectedDatabase = m_sidebar->selectedDatabase();
    connect(m_sidebar, &SidebarView::selectedDatabaseChanged, this, &ProjectView::setSelectedDatabase);
    // An import's outcome that comes after its sheet closed shows on the
    // warning bar of the workbench on show.
    const auto followWarningBar = [this] {
        DatabaseWorkbenchParentView *frame = m_workbench->frame();
        m_sidebar->sheetHost().setWarningBar(frame ? &frame->warningBar() : nullptr);
    };
    connect(m_workbench, &ActiveWorkbenchView::frameChanged, this, followWarningBar);
    // The connection reports later changes only, so the frame already there is taken over by hand.
    followWarningBar();
    connect(&window.currentDatabase(), &CurrentDatabase::activeDatabaseChanged, this, &ProjectView::updateDetail);
    connect(window.document().project().get(), &Project::databasesChanged, this, &ProjectView::updateDetail);
    m_filesObserver = NotificationCenter::instance().observe(
        AppNotifications::sqliteDatabaseFileOpened, this,
        [this](const Notification &notification) { openSqliteDatabaseFiles(notification.userInfo); });
    updateDetail();
}

void ProjectView::setSelectedDatabase(std::optional<QString> selection)
{
    m_selectedDatabase = std::move(selection);
    updateDetail();
}

// The workbench needs both a selection and an active database. They change through separate
// signals, so one can be set while the other is not yet; the placeholder shows until both are.
void ProjectView::updateDetail()
{
    if (m_selectedDatabase && m_window.currentDatabase().activeDatabase()) {
        m_detail->setCurrentWidget(m_workbench);
        return;
    }
    if (m_window.document().project()->databases().isEmpty())
        m_placeholder->setTexts(tr("Add a SQLite database"),
                                tr("Use the + symbol in the sidebar to add an existing or create a new SQLite "
                                   "database.\nDrag and drop works as well."));
    else
        m_placeholder->setTexts(tr("Select a SQLite database"), tr("Choose a SQLite database in the sidebar"));
    m_detail->setCurrentWidget(m_placeholder);
}

void ProjectView::openSqliteDatabaseFiles(const QVariantMap &userInfo)
{
    // Each project window has a view observing this notification. Without the check, a file opened
    // with three windows up would be added to three projects.
    if (m_host.frontDocumentWindow() != &m_window)
        return;
    const QVariant entry = userInfo.value(AppNotifications::sqliteDatabaseFileURLsKey);
    // A delivery without the key yields an invalid variant, which fails this test too.
    if (!entry.canConvert<QList<QUrl>>())
        return;
    QStringList invalidNames;
    DatabaseList valid;
    for (const QUrl &url : entry.value<QList<QUrl>>()) {
        // The file check runs only for local URLs; any other URL counts as invalid.
        if (url.isLocalFile() && DefaultDatabaseFileService::isValidSQLiteFile(url))
            valid.append(databaseForFile(url));
        else
            invalidNames.append(QFileInfo(url.path()).fileName());
    }
    // The sound files are added first; one alert then names the others.
    if (!valid.isEmpty()) {
        // Files handed over by the desktop are added whatever the project holds.
        Project &project = *m_window.document().project();
        // The change is noted once per delivery, not per file: three valid files mean three
        // appends and one noteChangeDone. The window is the timer's context, so if it is destroyed
        // first the call is dropped and the captured pointers go unused.
        for (const auto &database : valid)
            project.appendDatabase(database);
        // On the next turn of the event loop, as the desktop's delivery ends.
        QTimer::singleShot(0, &m_window,
                           [window = &m_window, host = &m_host] { host->noteChangeDone(&window->document()); });
    }
    if (!invalidNames.isEmpty())
        m_host.showAlert(&m_window, tr("Failed to open the SQLite database"), invalidFilesText(invalidNames));
}
