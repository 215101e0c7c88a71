#pragma once

#include "execution/OperationResultsViewModel.h"
#include "project/SheetNavigator.h"

#include <QColor>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Database;
class DatabaseServiceRegistry;
class InspectorBinding;
class DatabaseWorkbenchSidebarRight;
class OperationResultsViewModel;
class PlaceholderView;
class QSplitter;
class QStackedWidget;
class SQLEditorContent;
class TabBar;
class WarningBar;
class WarningBarRow;
class WorkbenchSessions;

// The frame of the workbench of one database. It checks on the service's
// worker that the database can be reached and meanwhile shows nothing; a
// database without a service or failing the check shows "Database <name>
// at <path> is unavailable" instead. Otherwise it shows the warning bar, the
// editor tab bar with the main view of the selected tab, and, while the
// inspector is open, the inspector column on the right. The frame owns the
// inspector's state; the database's warning bar and each tab's view model
// and results belong to the window's workbench sessions, so they outlive
// the frame and its tab switches. The results shown are those of the
// selected tab's latest run. The check runs again whenever the database
// changes; only the newest answer counts. GUI thread.
class DatabaseWorkbenchParentView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumLeftColumnWidth = 700;

    DatabaseWorkbenchParentView(std::shared_ptr<Database> database, std::weak_ptr<DatabaseServiceRegistry> registry,
                                QPointer<SheetNavigator> sheetNavigator, std::function<void()> noteChangeDone,
                                WorkbenchSessions *sessions = nullptr, QWidget *parent = nullptr);
    ~DatabaseWorkbenchParentView() override;

    [[nodiscard]] const std::shared_ptr<Database> &database() const noexcept { return m_database; }
    [[nodiscard]] WarningBar &warningBar() const noexcept { return *m_warningBar; }
    // The results of the selected tab; empty ones while no tab is shown.
    [[nodiscard]] OperationResultsViewModel &model() const noexcept { return *m_model; }
    [[nodiscard]] WorkbenchSessions &sessions() const noexcept { return *m_sessions; }
    [[nodiscard]] InspectorBinding &showInspector() const noexcept { return *m_showInspector; }

    // Null until the check has let the workbench in.
    [[nodiscard]] TabBar *tabBar() const noexcept { return m_tabBar; }
    // Null unless the database is unavailable.
    [[nodiscard]] PlaceholderView *unavailableView() const noexcept { return m_unavailable; }
    [[nodiscard]] WarningBarRow *warningBarRow() const noexcept { return m_warningBarRow; }
    // Null while the inspector is hidden.
    [[nodiscard]] QWidget *inspectorColumn() const;

    // The text for a database that cannot be reached.
    [[nodiscard]] static QString unavailableTitle(const Database &database);
    // The background of the selected editor tab.
    [[nodiscard]] static QColor tabHighlightColor();

    // Runs the availability check again.
    void checkAvailability();

private:
    void showAvailability(bool available);
    void buildWorkbench();
    QWidget *makeMainView(const std::shared_ptr<SQLEditorContent> &tab);
    void showResultsOf(const QUuid &tab);
    void updateInspectorColumn();
    [[nodiscard]] int inspectorMinimumWidth() const;

    std::shared_ptr<Database> m_database;
    std::weak_ptr<DatabaseServiceRegistry> m_registry;
    QPointer<SheetNavigator> m_sheetNavigator;
    std::function<void()> m_noteChangeDone;
    WorkbenchSessions *m_sessions;
    InspectorBinding *m_showInspector;
    WarningBar *m_warningBar;
    OperationResultsViewModel *m_noResults;
    QPointer<OperationResultsViewModel> m_model;
    QStackedWidget *m_pages;
    PlaceholderView *m_unavailable = nullptr;
    QSplitter *m_workbench = nullptr;
    WarningBarRow *m_warningBarRow = nullptr;
    TabBar *m_tabBar = nullptr;
    DatabaseWorkbenchSidebarRight *m_inspectorColumn = nullptr;
    // The window's width before the inspector column came: hiding the column
    // gives it back when the column made the window wider.
    std::optional<int> m_widthBeforeInspector;
    quint64 m_generation = 0;
};
