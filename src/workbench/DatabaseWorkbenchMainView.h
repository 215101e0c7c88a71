#pragma once

#include "database_service/NotificationObserver.h"
#include "WorkbenchSession.h"
#include "project/SheetNavigator.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class AutocompleteDataSource;
class Database;
class DatabaseService;
class DatabaseServiceRegistry;
class Debouncer;
class InspectorBinding;
class OperationResultsViewModel;
class QMessageBox;
class ResultsGroupView;
class SQLEditor;
class SQLEditorContent;
class StatusBarView;
class WarningBar;
class WorkbenchToolbar;
class WorkbenchSession;
class WorkbenchViewModel;

// The workbench of one editor tab: the SQL editor with the status bar under
// it, above the results area, and the toolbar that runs the statement at the
// caret or the whole tab, chooses the run and error modes, stops a run and
// toggles the inspector. It presents the view model's alert, asks how to end
// a transaction a run left open, and tells the user when its own editor
// refused a paste. The status bar's line count follows the text 0.2 s after
// the last change. Without the database's service, its metadata service or
// its completion source it shows "Unable to access the database" in red and
// no toolbar.
//
// The view model and the results belong to the tab's session, which the
// window keeps: the frame makes a new main view for each selected tab, and a
// run goes on while its main view is gone; the next main view of the tab
// shows its progress, its results and the questions it left open. Closing a
// main view announces "EditorTabHasChanged". A run leaves the editor its
// keyboard, caret, selection and scrolling; only the two run actions wait.
// GUI thread.
class DatabaseWorkbenchMainView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumPaneHeight = 200;
    static constexpr double lineCountDelay = 0.2; // seconds

    // What the main view reaches of its frame and window.
    struct Environment
    {
        std::weak_ptr<DatabaseServiceRegistry> registry;
        // The tab's view model and the results of its runs.
        QPointer<WorkbenchSession> session;
        QPointer<SheetNavigator> sheetNavigator;
        // Marks the window's document edited; called for each edit.
        std::function<void()> noteChangeDone;
    };

    DatabaseWorkbenchMainView(InspectorBinding &showInspector, std::shared_ptr<SQLEditorContent> tabItem,
                              std::shared_ptr<Database> database, WarningBar *warningBar, Environment environment,
                              QWidget *parent = nullptr);
    ~DatabaseWorkbenchMainView() override;

    [[nodiscard]] WorkbenchViewModel &viewModel() const noexcept { return *m_viewModel; }
    [[nodiscard]] const std::shared_ptr<SQLEditorContent> &tabItem() const noexcept { return m_tabItem; }
    // Null while the database cannot be reached.
    [[nodiscard]] SQLEditor *editor() const noexcept { return m_editor; }
    [[nodiscard]] WorkbenchToolbar *toolbar() const noexcept { return m_toolbar; }
    [[nodiscard]] StatusBarView *statusBar() const noexcept { return m_statusBar; }
    [[nodiscard]] ResultsGroupView *resultsArea() const noexcept { return m_resultsArea; }
    // The dialogs on show, null for none.
    [[nodiscard]] QMessageBox *transactionDialog() const;
    [[nodiscard]] QMessageBox *alertBox() const;

    // What the toolbar's items do.
    void runCurrentStatement();
    void runAll();
    void stop();
    void toggleInspector();

private:
    [[nodiscard]] OperationResultsViewModel *results() const;
    void build(const std::shared_ptr<DatabaseService> &service,
               const std::shared_ptr<AutocompleteDataSource> &completion);
    void wire(const std::shared_ptr<DatabaseService> &service);
    void applySettings();
    void updateRunState();
    void scheduleRun(void (WorkbenchViewModel::*command)());
    void countLinesLater();
    void presentAlert();
    void presentTransactionDialog(bool show);

    InspectorBinding &m_showInspector;
    std::shared_ptr<SQLEditorContent> m_tabItem;
    std::weak_ptr<Database> m_database;
    QPointer<WarningBar> m_warningBar;
    Environment m_environment;
    WorkbenchViewModel *m_viewModel;
    Debouncer *m_debouncer;
    SQLEditor *m_editor = nullptr;
    WorkbenchToolbar *m_toolbar = nullptr;
    StatusBarView *m_statusBar = nullptr;
    ResultsGroupView *m_resultsArea = nullptr;
    QPointer<QMessageBox> m_transactionDialog;
    QPointer<QMessageBox> m_alertBox;
    NotificationObserver m_pasteObserver;
};
