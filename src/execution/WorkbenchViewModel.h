#pragma once

#include "AlertMessage.h"
#include "ChangeNotifications.h"
#include "ExecutionProgress.h"
#include "ExecutionState.h"
#include "OperationResultsViewModel.h"
#include "RunMode.h"

#include "database_service/DatabaseID.h"
#include "database_service/ExecuteMode.h"
#include "editor/StatusBarModel.h"
#include "project/SQLEditorContent.h"
#include "project/WarningBar.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class DatabaseService;
class SQLOperationResult;

// The view model behind the workbench of one database: it runs the editor's
// focused statement or the whole tab through a small state machine that asks
// for confirmation of destructive statements, hands the text to the database
// service, publishes the run's results and ends a transaction the run left
// open. GUI thread only; nothing here waits on a connection.
//
// One run at a time: while a run is under way both run requests are refused
// (runActionsEnabled is false) and only cancel() acts. A run keeps the
// database, service and results holder it started with for everything it
// publishes and posts, whatever the owner sets meanwhile.
//
// The view model outlives the widgets that show it (the workbench keeps one
// per editor tab). When it goes while a run is under way, the run is stopped
// and the change notifications of what did run are still posted once the
// service has answered, as are the names held back for an open transaction.
class WorkbenchViewModel : public QObject {
    Q_OBJECT
public:
    using ServiceAccessor = std::function<std::shared_ptr<DatabaseService>()>;
    using NotificationCallback = std::function<void(const DatabaseID &, const QSet<QString> &)>;

    explicit WorkbenchViewModel(QObject *parent = nullptr);
    ~WorkbenchViewModel() override;

    [[nodiscard]] ExecutionProgress databaseQueryInProgress() const noexcept { return progress_; }
    // False while a run is under way.
    [[nodiscard]] bool runActionsEnabled() const noexcept { return progress_ == ExecutionProgress::stopped; }

    // Which result tabs are shown, by the statement result's uuidString().
    [[nodiscard]] const QHash<QString, bool> &queryResultTabVisible() const noexcept { return tabVisible_; }
    void setQueryResultTabVisible(QHash<QString, bool> visible);

    // The confirmation alert; the owner presents it while set and clears it
    // when it closes.
    [[nodiscard]] const std::optional<AlertMessage> &alert() const noexcept { return alert_; }
    void setAlert(std::optional<AlertMessage> alert);

    [[nodiscard]] bool showTransactionConfirmationDialog() const noexcept { return showTransactionDialog_; }
    void setShowTransactionConfirmationDialog(bool show);

    [[nodiscard]] const ExecutionState &state() const noexcept { return state_; }
    [[nodiscard]] StatusBarModel *statusBarModel() const noexcept { return statusBarModel_; }

    [[nodiscard]] OperationResultsViewModel *model() const noexcept { return model_; }
    void setModel(OperationResultsViewModel *model);

    [[nodiscard]] std::optional<ExecuteMode> editorErrorExecutionMode() const noexcept { return errorMode_; }
    void setEditorErrorExecutionMode(std::optional<ExecuteMode> mode);

    [[nodiscard]] std::optional<RunMode> editorWarnOnDestructiveStatements() const noexcept { return runMode_; }
    void setEditorWarnOnDestructiveStatements(std::optional<RunMode> mode);

    [[nodiscard]] WarningBar *warningBar() const noexcept { return warningBar_; }
    void setWarningBar(WarningBar *bar);

    [[nodiscard]] const std::shared_ptr<SQLEditorContent> &tabItem() const noexcept { return tabItem_; }
    void setTabItem(std::shared_ptr<SQLEditorContent> tab);

    [[nodiscard]] const QString &focusedStatement() const noexcept { return focusedStatement_; }
    void setFocusedStatement(const QString &statement);

    [[nodiscard]] const std::optional<DatabaseID> &databaseID() const noexcept { return databaseID_; }
    void setDatabaseID(std::optional<DatabaseID> id);

    [[nodiscard]] const ServiceAccessor &databaseServiceAccessor() const noexcept { return accessor_; }
    void setDatabaseServiceAccessor(ServiceAccessor accessor);

    // Posts ChangeNotifications::post unless replaced.
    void setNotificationCallback(NotificationCallback callback) { notificationCallback_ = std::move(callback); }
    // The names held back for `database` while its transaction is open.
    [[nodiscard]] QSet<QString> notifyOnFinish(const DatabaseID &database) const { return held_.held(database); }

    // Performs one transition for `state`, which the caller stored first.
    void step(const ExecutionState &state);
    // The alert for `sql`, or nothing when it holds no destructive statement.
    [[nodiscard]] std::optional<AlertMessage> destructiveStatementAlert(const QString &sql);

public slots:
    // Runs the focused statement (also when it is empty).
    void executeCurrentStatement();
    // Runs the whole text of the active tab; without a tab only hides the
    // warning bar.
    void executeAll();
    // Stops the run under way (Escape): progress stopping, then stopped once
    // the service has answered with its cancelled result.
    void cancel();
    // Commits or rolls back the transaction a run left open.
    void finalizeTransaction(bool rollback);

signals:
    void databaseQueryInProgressChanged(ExecutionProgress progress);
    void runActionsEnabledChanged(bool enabled);
    void queryResultTabVisibleChanged();
    void alertChanged();
    void showTransactionConfirmationDialogChanged(bool show);
    void modelChanged();
    void editorErrorExecutionModeChanged();
    void editorWarnOnDestructiveStatementsChanged();
    void warningBarChanged();
    void tabItemChanged();
    void focusedStatementChanged(const QString &statement);
    void databaseIDChanged();
    void databaseServiceAccessorChanged();

private:
    // What a run keeps from its start to its finish.
    struct Run {
        std::shared_ptr<DatabaseService> service;
        DatabaseID database;
        QPointer<OperationResultsViewModel> results;
        quint64 generation = 0;
        // How to post, should the view model be gone by the answer.
        NotificationCallback notify;
    };
    // The database whose run left a transaction open.
    struct OpenTransaction {
        std::weak_ptr<DatabaseService> service;
        DatabaseID database;
    };

    void setState(ExecutionState state) { state_ = std::move(state); }
    void setProgress(ExecutionProgress progress);
    void showMessage(const QString &message);
    void hideWarningBar();
    void execute(const QString &sql);
    void finishExecution(const std::shared_ptr<SQLOperationResult> &result, const Run &run);
    void reportExecutionError(const QString &description);
    void finishTransaction(bool rollback, const std::shared_ptr<DatabaseService> &service, const DatabaseID &database);
    void postHeld(const DatabaseID &database);

    ExecutionProgress progress_ = ExecutionProgress::stopped;
    QHash<QString, bool> tabVisible_;
    std::optional<AlertMessage> alert_;
    bool showTransactionDialog_ = false;
    ExecutionState state_;
    StatusBarModel *statusBarModel_;
    QPointer<OperationResultsViewModel> model_;
    std::optional<ExecuteMode> errorMode_;
    std::optional<RunMode> runMode_;
    QPointer<WarningBar> warningBar_;
    std::shared_ptr<SQLEditorContent> tabItem_;
    QString focusedStatement_;
    std::optional<DatabaseID> databaseID_;
    ServiceAccessor accessor_;
    NotificationCallback notificationCallback_;
    ChangeNotifications held_;

    std::stop_source stop_;
    quint64 generation_ = 0;
    std::optional<OpenTransaction> openTransaction_;
};
