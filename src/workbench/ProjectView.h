#pragma once

#include "database_service/NotificationObserver.h"

#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class ActiveWorkbenchView;
class ProjectDocumentHost;
class ProjectWindow;
class QSplitter;
class QStackedWidget;
class SidebarView;
class WorkbenchPlaceholderView;

// The content of a project window: the sidebar beside the detail column,
// which shows the workbench of the active database or, without one, the
// placeholder. It opens the database files the desktop hands to the program
// in the front project window, and reports the files that are no SQLite
// database. GUI thread.
class ProjectView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int sidebarMinimumWidth = 300;

    ProjectView(ProjectWindow &window, ProjectDocumentHost &host);

    [[nodiscard]] SidebarView &sidebar() const noexcept { return *m_sidebar; }
    [[nodiscard]] WorkbenchPlaceholderView &placeholder() const noexcept { return *m_placeholder; }
    // The UUID text of the database selected in the sidebar.
    [[nodiscard]] const std::optional<QString> &selectedDatabase() const noexcept { return m_selectedDatabase; }

    // Appends the valid files of a "SqliteDatabaseFileOpened" delivery to the
    // project when this window is the front project window.
    void openSqliteDatabaseFiles(const QVariantMap &userInfo);

private:
    void setSelectedDatabase(std::optional<QString> selection);
    void updateDetail();

    ProjectWindow &m_window;
    ProjectDocumentHost &m_host;
    SidebarView *m_sidebar;
    QStackedWidget *m_detail;
    WorkbenchPlaceholderView *m_placeholder;
    ActiveWorkbenchView *m_workbench;
    std::optional<QString> m_selectedDatabase;
    NotificationObserver m_filesObserver;
};
