/*
 * Shows a project's name and databases, and adds database files that arrive by notification. The
 * constructor builds the widgets, subscribes to the project's two change signals and to the file
 * notification, then calls reload for the first fill. openDatabaseFiles changes the project and
 * not the widgets; the list is rebuilt when the project signals a change.
 */
#include "ProjectStandInView.h"

#include "DocumentController.h"
#include "DocumentWindowQueries.h"
#include "database_service/DefaultDatabaseFileService.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/Project.h"
#include "project/ProjectDocument.h"
#include "workbench/ProjectWindow.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

ProjectStandInView::ProjectStandInView(ProjectWindow &window)
    : m_window(window)
    , m_title(new QLabel(this))
    , m_placeholder(new QLabel(this))
    , m_databases(new QListWidget(this))
{
    setObjectName(QStringLiteral("project-stand-in"));
    m_databases->setObjectName(QStringLiteral("project-database-list"));
    QFont titleFont = m_title->font();
    // Scales the current font instead of setting a fixed size, so a 10 point font gives a 14 point
    // title.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_placeholder->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(new QLabel(tr("Databases"), this));
    layout->addWidget(m_databases, 1);
    layout->addWidget(m_placeholder);

    Project *project = window.document().project().get();
    connect(project, &Project::databasesChanged, this, &ProjectStandInView::reload);
    connect(project, &Project::metaInformationChanged, this, &ProjectStandInView::reload);
    m_filesObserver = NotificationCenter::instance().observe(
        AppNotifications::sqliteDatabaseFileOpened, this,
        [this](const Notification &notification) { openDatabaseFiles(notification.userInfo); });
    reload();
}

void ProjectStandInView::reload()
{
    // The project is fetched from the window on each reload, so the window and its document must
    // outlive this view.
    const Project &project = *m_window.document().project();
    const QString name = project.metaInformation().name;
    // A project without a name of its own is shown under its document's display name.
    m_title->setText(name.isEmpty() ? DocumentController::shared().displayName(&m_window.document()) : name);
    m_databases->clear();
    for (const auto &database : project.databases())
        m_databases->addItem(database->databaseContext()->name());
    m_placeholder->setText(project.databases().isEmpty()
                               ? tr("Add a SQLite database")
                               : tr("Select a SQLite database"));
}

void ProjectStandInView::openDatabaseFiles(const QVariantMap &userInfo)
{
    // Each open view of this kind observes the same notification, so without this test the files
    // would be added to every open project.
    if (frontDocumentWindow() != &m_window)
        return;
    const QVariant entry = userInfo.value(AppNotifications::sqliteDatabaseFileURLsKey);
    // A missing or differently typed entry ends the call without a message.
    if (!entry.canConvert<QList<QUrl>>())
        return;
    const QList<QUrl> urls = entry.value<QList<QUrl>>();
    QStringList invalidNames;
    DatabaseList added;
    for (const QUrl &url : urls) {
        // Other URLs are skipped silently and are not listed in the alert.
        if (!url.isLocalFile())
            continue;
        if (!DefaultDatabaseFileService::isValidSQLiteFile(url)) {
            invalidNames.append(QFileInfo(url.toLocalFile()).fileName());
            continue;
        }
        QString name = QFileInfo(url.toLocalFile()).fileName();
        if (name.isEmpty())
            name = QStringLiteral("unknown.sqlite");
        added.append(std::make_shared<Database>(std::make_shared<DatabaseContext>(
            url, name, DatabaseID::create(), ConnectionConfiguration{}, DatabaseConfiguration::defaultConfiguration(),
            FileMode::requiresSecurityScope)));
    }
    // Bad files do not block the good ones: with one valid and two invalid files, the alert names
    // two and the valid one is still added.
    if (!invalidNames.isEmpty()) {
        const QString text = invalidNames.size() == 1
            ? invalidNames.first() + QStringLiteral(" does not seem to be a valid SQLite file")
            : invalidNames.join(QLatin1Char(',')) + QStringLiteral(" do not seem to be a valid SQLite files");
        DocumentController::shared().prompts().showAlert(&m_window, tr("Failed to open the SQLite database"), text);
    }
    // Returning here keeps the document unmodified when nothing was added.
    if (added.isEmpty())
        return;
    Project &project = *m_window.document().project();
    for (const auto &database : added)
        project.appendDatabase(database);
    // Counts as one change for the whole batch, however many files were added.
    DocumentController::shared().updateChangeCount(&m_window.document(), DocumentController::ChangeType::done);
}
