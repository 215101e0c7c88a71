/*
 * Drives a run from the editor's text to published results and change notifications. A request is
 * stored in state_ and passed to step, which asks for confirmation where needed and then calls
 * execute; the service's answer comes back through a future to finishExecution or
 * reportExecutionError. progress_ gates new runs, while generation_ ties an answer to its run.
 * Change names gather in held_ for each database and are posted once autocommit is back on or
 * finalizeTransaction has succeeded.
 */
#include "WorkbenchViewModel.h"

#include "DestructiveStatementCheck.h"
#include "ExecutionTexts.h"

#include "database_service/DatabaseService.h"
#include "database_service/FailureDescription.h"
#include "database_service/QueryResult.h"
#include "database_service/SQLOperationResult.h"
#include "database_service/SqliteError.h"
#include "project/AppNotifications.h"
#include "project/GuardedFuture.h"
#include "project/ResultCode.h"

#include <QFuture>

#include <QCoreApplication>

#include <algorithm>

namespace {

// The change notifications `result` calls for.
void addChanges(ChangeNotifications &names, const SQLOperationResult &result, const DatabaseID &database)
{
    // The checks are independent, so one run that alters a table, deletes rows and switches the
    // journal mode can add three names.
    if (result.changesSchema())
        names.add(database, AppNotifications::schemaMightHaveChanged);
    if (result.changesData())
        names.add(database, AppNotifications::databaseSizeMightHaveChanged);
    if (result.changesJournalMode())
        names.add(database, AppNotifications::journalModeChanged);
}

} // namespace

WorkbenchViewModel::WorkbenchViewModel(QObject *parent)
    : QObject(parent), statusBarModel_(new StatusBarModel(this)), notificationCallback_(&ChangeNotifications::post)
{
}

WorkbenchViewModel::~WorkbenchViewModel()
{
    // A run still under way is stopped; its answer posts what it changed.
    stop_.request_stop();
    // What a transaction left open held back may have changed all the same.
    if (notificationCallback_) {
        for (const DatabaseID &database : held_.databases())
            notificationCallback_(database, held_.take(database));
    }
}

void WorkbenchViewModel::setQueryResultTabVisible(QHash<QString, bool> visible)
{
    // This setter and those below, up to the accessor's, emit even when the value is unchanged, so
    // a listener must tolerate repeated signals.
    tabVisible_ = std::move(visible);
    emit queryResultTabVisibleChanged();
}

void WorkbenchViewModel::setAlert(std::optional<AlertMessage> alert)
{
    alert_ = std::move(alert);
    emit alertChanged();
}

void WorkbenchViewModel::setShowTransactionConfirmationDialog(bool show)
{
    showTransactionDialog_ = show;
    emit showTransactionConfirmationDialogChanged(show);
}

void WorkbenchViewModel::setModel(OperationResultsViewModel *model)
{
    // Held through a QPointer, so a deleted results holder reads as null and is skipped.
    model_ = model;
    emit modelChanged();
}

void WorkbenchViewModel::setEditorErrorExecutionMode(std::optional<ExecuteMode> mode)
{
    errorMode_ = mode;
    emit editorErrorExecutionModeChanged();
}

void WorkbenchViewModel::setEditorWarnOnDestructiveStatements(std::optional<RunMode> mode)
{
    runMode_ = mode;
    emit editorWarnOnDestructiveStatementsChanged();
}

void WorkbenchViewModel::setWarningBar(WarningBar *bar)
{
    warningBar_ = bar;
    emit warningBarChanged();
}

void WorkbenchViewModel::setTabItem(std::shared_ptr<SQLEditorContent> tab)
{
    tabItem_ = std::move(tab);
    emit tabItemChanged();
}

void WorkbenchViewModel::setFocusedStatement(const QString &statement)
{
    focusedStatement_ = statement;
    emit focusedStatementChanged(focusedStatement_);
}

void WorkbenchViewModel::setDatabaseID(std::optional<DatabaseID> id)
{
    databaseID_ = id;
    emit databaseIDChanged();
}

void WorkbenchViewModel::setDatabaseServiceAccessor(ServiceAccessor accessor)
{
    accessor_ = std::move(accessor);
    emit databaseServiceAccessorChanged();
}

void WorkbenchViewModel::setProgress(ExecutionProgress progress)
{
    // Taken before the change, so the second signal goes out only when availability flips. Going
    // from stopped to running emits false; running to stopping emits nothing more, as the actions
    // were already off.
    const bool wasEnabled = runActionsEnabled();
    progress_ = progress;
    emit databaseQueryInProgressChanged(progress_);
    if (wasEnabled != runActionsEnabled())
        emit runActionsEnabledChanged(runActionsEnabled());
}

void WorkbenchViewModel::showMessage(const QString &message)
{
    if (warningBar_)
        warningBar_->setMessage(message);
}

void WorkbenchViewModel::hideWarningBar()
{
    if (warningBar_)
        warningBar_->setShow(false);
}

void WorkbenchViewModel::executeCurrentStatement()
{
    if (!runActionsEnabled())
        return;
    hideWarningBar();
    // The state is stored before the step, because the confirmation buttons later build on state_.
    setState(ExecutionState::executeSingleStatement(focusedStatement_));
    step(state_);
}

void WorkbenchViewModel::executeAll()
{
    if (!runActionsEnabled())
        return;
    hideWarningBar();
    if (!tabItem_)
        return;
    setState(ExecutionState::executeBlock(tabItem_->sql()));
    step(state_);
}

void WorkbenchViewModel::step(const ExecutionState &state)
{
    // The argument is usually state_ itself, so each case reads what it needs before or while
    // building the new state; after setState the reference shows the new one.
    switch (state.kind()) {
    case ExecutionState::Kind::executeSingleStatement:
    case ExecutionState::Kind::executeBlock:
        // An unset run mode does not equal alert, so without a mode the text runs without a check.
        if (runMode_ == RunMode::alert) {
            setState(ExecutionState::awaitConfirmation(state));
            step(state_);
        } else {
            execute(state.text());
        }
        return;
    case ExecutionState::Kind::awaitConfirmation: {
        // The waiting state wraps the original request, and requestedSQL gets the text back from
        // it. A state without text ends here.
        const auto sql = state.requestedSQL();
        if (!sql)
            return;
        if (auto confirmation = destructiveStatementAlert(*sql))
            setAlert(std::move(confirmation));
        else
            execute(*sql);
        return;
    }
    case ExecutionState::Kind::runStatement:
        // The Run button wrapped the waiting state, so the text is found one step back. A
        // runStatement state must therefore have a previous state.
        if (const auto sql = state.previous()->requestedSQL())
            execute(*sql);
        return;
    case ExecutionState::Kind::error:
        // The text is shown first, since setState replaces the state that holds it.
        showMessage(state.text());
        setState(ExecutionState::start());
        step(state_);
        return;
    case ExecutionState::Kind::start:
        return;
    }
}

std::optional<AlertMessage> WorkbenchViewModel::destructiveStatementAlert(const QString &sql)
{
    const auto finding = DestructiveStatementCheck::check(sql);
    if (!finding)
        return std::nullopt;
    // The buttons may be pressed after this object is gone, so they hold a QPointer and then do
    // nothing.
    const QPointer<WorkbenchViewModel> self(this);
    AlertButton run{ExecutionTexts::runButton, AlertButton::Role::defaultAction, [self] {
                        if (!self)
                            return;
                        // Wraps the state at the moment of the press, not the one from when the
                        // alert was built.
                        self->setState(ExecutionState::runStatement(self->state_));
                        self->step(self->state_);
                    }};
    AlertButton abort{ExecutionTexts::abortButton, AlertButton::Role::destructive, [self] {
                          if (!self)
                              return;
                          self->setState(ExecutionState::error(ExecutionTexts::executionAborted));
                          self->step(self->state_);
                      }};
    if (*finding == DestructiveStatementCheck::Finding::schemaChange)
        return AlertMessage(ExecutionTexts::schemaAlertTitle, ExecutionTexts::schemaAlertMessage, std::move(run),
                            std::move(abort));
    return AlertMessage(ExecutionTexts::deletionAlertTitle, ExecutionTexts::deletionAlertMessage, std::move(run),
                        std::move(abort));
}

void WorkbenchViewModel::execute(const QString &sql)
{
    // Runs never overlap: the run actions are off while one is under way.
    if (!runActionsEnabled())
        return;
    // Old results and tabs are dropped before the service is looked up, so they vanish even when
    // no run can start.
    if (model_)
        model_->clear();
    setQueryResultTabVisible({});
    setProgress(ExecutionProgress::running);
    hideWarningBar();
    // Only an explicit ignoreErrors lets a run go on past errors; an unset mode stops at the first
    // one.
    const ExecuteMode mode =
        errorMode_ == ExecuteMode::ignoreErrors ? ExecuteMode::ignoreErrors : ExecuteMode::stopOnFirstError;

    // The accessor is called only when a database is set, so a non-null service also means that
    // databaseID_ can be dereferenced below.
    std::shared_ptr<DatabaseService> service = accessor_ && databaseID_ ? accessor_() : nullptr;
    if (!service) {
        setProgress(ExecutionProgress::stopped);
        return;
    }

    // A stop source cannot be reset once stopped, so each run gets its own; otherwise one
    // cancelled run would stop all later ones.
    stop_ = std::stop_source();
    // The number marks the answer: if run 1 answers when generation_ is already 2, the numbers
    // differ and the answer leaves the display alone.
    const Run run{service, *databaseID_, model_, ++generation_, notificationCallback_};
    // The answer is taken on the application object, which outlives this
    // view model: a run whose workbench went still posts what it changed.
    const QPointer<WorkbenchViewModel> self(this);
    GuardedFuture(service->execute(sql, mode, stop_.get_token()))
        .then(QCoreApplication::instance(),
              [self, run](QFuture<std::shared_ptr<SQLOperationResult>> answer) {
                  std::shared_ptr<SQLOperationResult> result;
                  try {
                      // Rethrows a failure stored in the future, which is why it stands inside the
                      // try block.
                      result = answer.result();
                  } catch (...) {
                      if (self && run.generation == self->generation_)
                          self->reportExecutionError(describeFailure(std::current_exception()));
                      return;
                  }
                  if (self) {
                      if (run.generation == self->generation_)
                          self->finishExecution(result, run);
                      return;
                  }
                  // With the view model gone there is no held_ to wait in, so the names are
                  // gathered locally and posted at once, even if a transaction is open.
                  ChangeNotifications orphaned;
                  addChanges(orphaned, *result, run.database);
                  if (run.notify && !orphaned.held(run.database).isEmpty())
                      run.notify(run.database, orphaned.take(run.database));
              })
        .onCanceled(QCoreApplication::instance(), [self, run] {
            // The service answered without a result; nothing to publish.
            if (self && run.generation == self->generation_ && self->progress_ != ExecutionProgress::stopped) {
                self->setProgress(ExecutionProgress::stopped);
                self->showMessage(ExecutionTexts::executionCancelled);
            }
        });
}

void WorkbenchViewModel::finishExecution(const std::shared_ptr<SQLOperationResult> &result, const Run &run)
{
    if (run.results)
        run.results->publish(result, run.database);
    // Added before the autocommit test, so that a run outside a transaction posts its own names
    // below.
    addChanges(held_, *result, run.database);

    const auto &statements = result->results();
    const auto queryResults = std::count_if(statements.begin(), statements.end(), [](const auto &statement) {
        return dynamic_cast<const QueryResult *>(statement.get()) != nullptr;
    });
    // This only warns; the loop below still marks the tab of each statement as visible.
    if (queryResults > ExecutionTexts::shownQueryResults)
        showMessage(ExecutionTexts::tooManyQueryResults());

    QHash<QString, bool> visible;
    for (const auto &statement : statements)
        visible.insert(statement->uuidString(), true);
    setQueryResultTabVisible(std::move(visible));

    setProgress(ExecutionProgress::stopped);
    setState(ExecutionState::start());
    step(state_);

    // Asked after the run, so it shows what the statements left behind. If one run executes BEGIN
    // and CREATE TABLE, autocommit is off and the names wait; a later run with COMMIT turns it on,
    // and postHeld sends them.
    const bool autocommit = run.service->autocommit();
    statusBarModel_->setAutocommitOn(autocommit);
    setShowTransactionConfirmationDialog(!autocommit);
    if (autocommit) {
        openTransaction_.reset();
        postHeld(run.database);
    } else {
        // Keeps the service weakly, so an open transaction alone does not keep it alive.
        openTransaction_ = OpenTransaction{run.service, run.database};
    }

    // Reached when the text yielded no statement; an error or a cancelled run also may leave the
    // list empty, but is not reported this way.
    if (statements.empty() && !result->error() && !result->queryWasCancelled())
        showMessage(ExecutionTexts::noStatement);
    if (result->queryWasCancelled())
        showMessage(ExecutionTexts::executionCancelled);
}

void WorkbenchViewModel::reportExecutionError(const QString &description)
{
    showMessage(ExecutionTexts::executionErrorPrefix + description);
    setProgress(ExecutionProgress::stopped);
}

void WorkbenchViewModel::cancel()
{
    // A second call while stopping does nothing. Progress becomes stopped only when the answer
    // arrives, so no new run starts before that.
    if (progress_ != ExecutionProgress::running)
        return;
    setProgress(ExecutionProgress::stopping);
    stop_.request_stop();
}

void WorkbenchViewModel::finalizeTransaction(bool rollback)
{
    // The transaction belongs to the database whose run opened it, even when
    // the workbench shows another one by now.
    std::shared_ptr<DatabaseService> service;
    DatabaseID database;
    if (openTransaction_) {
        service = openTransaction_->service.lock();
        database = openTransaction_->database;
    }
    // Falls back to the current database when no transaction is recorded or its service is gone.
    // Service and database are replaced together, so that the names are posted for the database
    // acted upon.
    if (!service && accessor_ && databaseID_) {
        service = accessor_();
        database = *databaseID_;
    }
    if (!service)
        return;
    QFuture<void> done = rollback ? service->rollback() : service->commit();
    GuardedFuture(done).then(this, [this, rollback, service, database](QFuture<void> answer) {
        try {
            // The future has already finished here, so this does not block; it is called to
            // rethrow a stored failure.
            answer.waitForFinished();
        } catch (...) {
            // A failed COMMIT or ROLLBACK names its result code.
            showMessage(ExecutionTexts::finalisingErrorPrefix
                        + describeFailure(std::current_exception(),
                                          [](const SqliteError &error) { return ResultCode::message(error); }));
            // held_ and openTransaction_ stay as they were, so the call can be repeated after a
            // failed COMMIT or ROLLBACK.
            return;
        }
        finishTransaction(rollback, service, database);
    });
}

void WorkbenchViewModel::finishTransaction(bool rollback, const std::shared_ptr<DatabaseService> &service,
                                           const DatabaseID &database)
{
    // A rollback may undo schema changes. For a commit, any schema name was already held back when
    // the run finished.
    if (rollback)
        held_.add(database, AppNotifications::schemaMightHaveChanged);
    held_.add(database, AppNotifications::databaseSizeMightHaveChanged);
    postHeld(database);
    const bool autocommit = service->autocommit();
    statusBarModel_->setAutocommitOn(autocommit);
    // The record is dropped only once the connection reports that no transaction is open.
    if (autocommit)
        openTransaction_.reset();
}

void WorkbenchViewModel::postHeld(const DatabaseID &database)
{
    const QSet<QString> names = held_.take(database);
    // Without names there is no call, so a run that changed nothing stays silent.
    if (!names.isEmpty() && notificationCallback_)
        notificationCallback_(database, names);
}
