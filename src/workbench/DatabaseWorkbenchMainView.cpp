/*
 * Assembles one tab's workbench page and ties it to the view model of the tab's session. The
 * constructor either shows a label for a database it cannot reach, or runs build(), which makes
 * the widgets, and then wire(), which needs them. Toolbar requests reach the view model through
 * scheduleRun(), stop() and applySettings(); its change signals come back to updateRunState(),
 * presentAlert() and presentTransactionDialog(). The view model outlives the page, so what it
 * keeps must not depend on the page, and the destructor must leave its open questions standing.
 */
#include "DatabaseWorkbenchMainView.h"

#include "AlertBox.h"
#include "InspectorBinding.h"
#include "WorkbenchTexts.h"
#include "WorkbenchToolbar.h"
#include "database_service/DatabaseService.h"
#include "database_service/NotificationCenter.h"
#include "editor/AutocompleteDataSource.h"
#include "editor/EditorTextView.h"
#include "editor/SQLEditor.h"
#include "execution/OperationResultsViewModel.h"
#include "execution/ResultsGroupView.h"
#include "execution/StatusBarView.h"
#include "execution/WorkbenchViewModel.h"
#include "project/AppLogging.h"
#include "project/AppNotifications.h"
#include "project/AppSettings.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/Debouncer.h"
#include "project/TextHelpers.h"
#include "project/WarningBar.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>

#include <functional>
#include <QVBoxLayout>

DatabaseWorkbenchMainView::DatabaseWorkbenchMainView(InspectorBinding &showInspector,
                                                     std::shared_ptr<SQLEditorContent> tabItem,
                                                     std::shared_ptr<Database> database, WarningBar *warningBar,
                                                     Environment environment, QWidget *parent)
    : QWidget(parent)
    , m_showInspector(showInspector)
    , m_tabItem(std::move(tabItem))
    , m_database(database)
    , m_warningBar(warningBar)
    , m_environment(std::move(environment))
    , m_viewModel(&m_environment.session->viewModel())
    , m_debouncer(new Debouncer(lineCountDelay, this))
{
    setObjectName(WorkbenchObjectNames::mainView);
    // Pairs with release() in the destructor. It stands before the early return below, so that a
    // page showing only the label is balanced too.
    m_environment.session->hold();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Each step needs the one before it: an expired registry, no service, no metadata or no
    // completion source all end in the null completion tested below.
    const auto registry = m_environment.registry.lock();
    const auto service = registry && database ? registry->service(*database->databaseContext()) : nullptr;
    const auto metadata = service ? service->metadata() : nullptr;
    const auto completion = metadata ? registry->autocompleteDataSource(metadata) : nullptr;
    if (!completion) {
        auto *unable = new QLabel(WorkbenchTexts::unableToAccessDatabase);
        unable->setObjectName(WorkbenchObjectNames::noService);
        unable->setAlignment(Qt::AlignCenter);
        QPalette red = unable->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        unable->setPalette(red);
        layout->addWidget(unable);
        // Leaves the editor, toolbar, status bar and results area null and connects nothing, which
        // is why runCurrentStatement() and runAll() test m_toolbar first.
        return;
    }
    build(service, completion);
    wire(service);
}

DatabaseWorkbenchMainView::~DatabaseWorkbenchMainView()
{
    qCDebug(commonLog) << "SQLEditor#teardown#onDisappear";
    m_environment.session->release();
    // The view model stays with the tab's session, and with it what the
    // dialogs ask: the tab's next main view asks again.
    for (QMessageBox *dialog : {m_alertBox.data(), m_transactionDialog.data()}) {
        if (dialog) {
            // The box's signals are cut before it is deleted, so that its end cannot run a handler
            // such as dismiss in presentTransactionDialog(), which would clear the question the
            // next page has to ask.
            dialog->disconnect();
            delete dialog;
        }
    }
    // A page that only showed the label has no editor and posts nothing.
    if (m_editor)
        NotificationCenter::instance().post(AppNotifications::editorTabHasChanged);
}

QMessageBox *DatabaseWorkbenchMainView::transactionDialog() const
{
    return m_transactionDialog;
}

QMessageBox *DatabaseWorkbenchMainView::alertBox() const
{
    return m_alertBox;
}

OperationResultsViewModel *DatabaseWorkbenchMainView::results() const
{
    return &m_environment.session->results();
}

void DatabaseWorkbenchMainView::build(const std::shared_ptr<DatabaseService> &service,
                                      const std::shared_ptr<AutocompleteDataSource> &completion)
{
    m_toolbar = new WorkbenchToolbar;
    layout()->addWidget(m_toolbar);

    SQLEditorConfiguration configuration;
    configuration.editorContent = m_tabItem;
    configuration.databaseId = service->id();
    configuration.isReadOnly = false;
    configuration.autocompleteDS = completion;
    configuration.sheetNavigator = m_environment.sheetNavigator;
    configuration.noteChangeDone = m_environment.noteChangeDone;
    m_editor = new SQLEditor(std::move(configuration));
    m_editor->setMinimumHeight(minimumPaneHeight);
    // The status bar and the results area below take the same results object from the session, so
    // a page made in the middle of a run joins the results already there.
    m_statusBar = new StatusBarView(m_viewModel->statusBarModel(), results());

    auto *editorPane = new QWidget;
    auto *editorLayout = new QVBoxLayout(editorPane);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->setSpacing(0);
    editorLayout->addWidget(m_editor, 1);
    editorLayout->addWidget(m_statusBar);

    m_resultsArea = new ResultsGroupView(
        results(),
        [inspector = QPointer<InspectorBinding>(&m_showInspector)](const InspectorState &state) {
            // The binding belongs to the frame, and the QPointer turns null once it is gone.
            if (inspector)
                inspector->setValue(state);
        },
        m_viewModel->queryResultTabVisible());
    // The constructor above took the present value; this connection brings the later ones and ends
    // with the results area.
    connect(m_viewModel, &WorkbenchViewModel::queryResultTabVisibleChanged, m_resultsArea,
            [this] { m_resultsArea->setQueryResultTabVisible(m_viewModel->queryResultTabVisible()); });
    m_resultsArea->setObjectName(WorkbenchObjectNames::resultsGroup);
    m_resultsArea->setMinimumHeight(minimumPaneHeight);

    auto *split = new QSplitter(Qt::Vertical);
    split->setChildrenCollapsible(false);
    split->addWidget(editorPane);
    split->addWidget(m_resultsArea);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout()->addWidget(split);
}

// Hands the view model its warning bar, settings, tab, results and service accessor before the
// toolbar is connected, so that no run can be requested from a half-prepared page. The view model
// may have served an earlier page of the same tab, so these values are set again for each page.
void DatabaseWorkbenchMainView::wire(const std::shared_ptr<DatabaseService> &service)
{
    WorkbenchViewModel &vm = *m_viewModel;
    vm.setWarningBar(m_warningBar);
    applySettings();
    vm.statusBarModel()->setAutocommitOn(service->autocommit());
    vm.setTabItem(m_tabItem);
    vm.setModel(results());
    if (const auto database = m_database.lock())
        vm.setDatabaseID(database->databaseContext()->id());
    // Captures weak pointers and not the page, because the accessor stays in the view model after
    // the page has gone and a run may still go on. The service is looked up anew on each call, and
    // null is returned once the database or the registry has ended.
    vm.setDatabaseServiceAccessor(
        [database = m_database, registry = m_environment.registry]() -> std::shared_ptr<DatabaseService> {
            const auto strongDatabase = database.lock();
            const auto strongRegistry = registry.lock();
            if (!strongDatabase || !strongRegistry)
                return nullptr;
            return strongRegistry->service(*strongDatabase->databaseContext());
        });

    // The present statement is passed by hand, as the signal connected next tells only of later
    // changes.
    vm.setFocusedStatement(m_editor->focusedStatement());
    connect(m_editor, &SQLEditor::focusedStatementChanged, &vm, &WorkbenchViewModel::setFocusedStatement);
    // The page is the receiver here, so these connections end with it while the view model lives
    // on.
    connect(&vm, &WorkbenchViewModel::focusedStatementChanged, this, &DatabaseWorkbenchMainView::updateRunState);
    connect(&vm, &WorkbenchViewModel::databaseQueryInProgressChanged, this,
            &DatabaseWorkbenchMainView::updateRunState);
    connect(&vm, &WorkbenchViewModel::alertChanged, this, &DatabaseWorkbenchMainView::presentAlert);
    connect(&vm, &WorkbenchViewModel::showTransactionConfirmationDialogChanged, this,
            &DatabaseWorkbenchMainView::presentTransactionDialog);

    connect(m_toolbar, &WorkbenchToolbar::runCurrentRequested, this, &DatabaseWorkbenchMainView::runCurrentStatement);
    connect(m_toolbar, &WorkbenchToolbar::runAllRequested, this, &DatabaseWorkbenchMainView::runAll);
    connect(m_toolbar, &WorkbenchToolbar::stopRequested, this, &DatabaseWorkbenchMainView::stop);
    connect(m_toolbar, &WorkbenchToolbar::toggleInspectorRequested, this, &DatabaseWorkbenchMainView::toggleInspector);
    connect(m_toolbar, &WorkbenchToolbar::settingsChanged, this, &DatabaseWorkbenchMainView::applySettings);
    connect(&m_showInspector, &InspectorBinding::valueChanged, m_toolbar, &WorkbenchToolbar::setInspectorState);
    // The binding is shared by the pages of the frame, so it may already hold a state that this
    // new toolbar has not been told of.
    m_toolbar->setInspectorState(m_showInspector.value());
    // A page made during a run must start with the run's progress and not with an idle toolbar.
    updateRunState();
    // A run of this tab may have asked something while the tab was hidden;
    // asked again once this view sits in its window.
    QTimer::singleShot(0, this, [this] {
        presentAlert();
        presentTransactionDialog(m_viewModel->showTransactionConfirmationDialog());
    });

    // The tab's text as it is now counts as its first value.
    connect(m_tabItem.get(), &SQLEditorContent::sqlChanged, this, &DatabaseWorkbenchMainView::countLinesLater);
    countLinesLater();

    // The editor text view names itself as the sender of a refused paste:
    // only the workbench whose editor refused it tells the user.
    m_pasteObserver = NotificationCenter::instance().observe(
        AppNotifications::editorContentTooLargeOnPaste, this, [this](const Notification &notification) {
            if (!m_editor || notification.object != &m_editor->textView())
                return;
            m_viewModel->setAlert(
                AlertBox::withDefaultButtons(WorkbenchTexts::largePasteTitle, WorkbenchTexts::largePasteMessage));
        });
}

void DatabaseWorkbenchMainView::applySettings()
{
    // The modes live in the application's settings, and the view model holds a copy. The copy is
    // renewed when the page is wired, when the toolbar reports a change and right before each run.
    m_viewModel->setEditorWarnOnDestructiveStatements(runModeFromInt(AppSettings::editorWarnOnDestructiveStatements()));
    m_viewModel->setEditorErrorExecutionMode(executeModeFromInt(AppSettings::editorErrorExecutionMode()));
    if (m_statusBar)
        m_statusBar->reloadSettings();
}

void DatabaseWorkbenchMainView::updateRunState()
{
    const ExecutionProgress progress = m_viewModel->databaseQueryInProgress();
    // Only the run actions wait for the run; the editor keeps its keyboard.
    m_toolbar->setRunState(progress, !m_viewModel->focusedStatement().isEmpty());
}

void DatabaseWorkbenchMainView::runCurrentStatement()
{
    // The action's enabled state, kept by updateRunState(), is the gate, so a caller other than
    // the toolbar button is held to the same rule.
    if (m_toolbar && m_toolbar->runCurrentAction()->isEnabled())
        scheduleRun(&WorkbenchViewModel::executeCurrentStatement);
}

void DatabaseWorkbenchMainView::runAll()
{
    if (m_toolbar && m_toolbar->runAllAction()->isEnabled())
        scheduleRun(&WorkbenchViewModel::executeAll);
}

// Both run commands come through here as a member pointer, so they share one order of steps: close
// the completion list, renew the modes, run, then hide an inspected cell. The page is the timer's
// context, so a page deleted before the next turn of the event loop takes the pending run with it.
void DatabaseWorkbenchMainView::scheduleRun(void (WorkbenchViewModel::*command)())
{
    // The list of the text being run closes, and a pause in typing just
    // before the run opens none.
    if (m_editor)
        m_editor->dismissCompletion();
    // On the next turn of the event loop, once the button's own event is
    // over.
    QTimer::singleShot(0, this, [this, command, inspector = QPointer<InspectorBinding>(&m_showInspector)] {
        // Another workbench may have changed a mode since.
        applySettings();
        std::invoke(command, *m_viewModel);
        // The inspected cell belonged to the results the run replaces.
        if (inspector && inspector->value().kind() == InspectorState::Kind::cellContent)
            inspector->setValue(InspectorState::hidden());
    });
}

void DatabaseWorkbenchMainView::stop()
{
    m_viewModel->cancel();
}

void DatabaseWorkbenchMainView::toggleInspector()
{
    // Any state other than hidden closes the inspector. With a cell inspected, the first toggle
    // hides it and the second opens the docs.
    m_showInspector.setValue(m_showInspector.value().kind() == InspectorState::Kind::hidden ? InspectorState::docs()
                                                                                            : InspectorState::hidden());
}

void DatabaseWorkbenchMainView::countLinesLater()
{
    // The text is read when the interval runs out, not when the change arrives, so a burst of
    // keystrokes leads to one count of the final text. The handler works through this page, and
    // the debouncer is its child and goes with it.
    m_debouncer->handler = [this] { m_viewModel->statusBarModel()->setLines(int(lineCount(m_tabItem->sql()))); };
    m_debouncer->renewInterval();
}

void DatabaseWorkbenchMainView::presentAlert()
{
    const auto &alert = m_viewModel->alert();
    // A box is matched to its alert by id: the same id leaves the open box alone, while another
    // alert or none closes it before anything new is opened.
    if (m_alertBox && (!alert || m_alertBox->property("alertId").toUuid() != alert->id())) {
        // The member is cleared before close(), which can run handlers: a nested call then finds
        // no box to close. The local QPointer turns null if the box is deleted on the way.
        QPointer<QMessageBox> box = m_alertBox;
        m_alertBox = nullptr;
        if (box && box->isVisible())
            box->close();
    }
    if (!alert || m_alertBox)
        return;
    const QUuid id = alert->id();
    m_alertBox = AlertBox::open(this, *alert, [vm = QPointer<WorkbenchViewModel>(m_viewModel), id] {
        // Clears only the alert this box was opened for. If alert B has replaced A by the time A's
        // box ends, the ids differ and B stays.
        if (vm && vm->alert() && vm->alert()->id() == id)
            vm->setAlert(std::nullopt);
    });
    // Kept on the box so that the next call can tell whether it still shows the current alert.
    m_alertBox->setProperty("alertId", id);
}

void DatabaseWorkbenchMainView::presentTransactionDialog(bool show)
{
    if (!show) {
        // Also called while the dialog itself is closing.
        const QPointer<QMessageBox> dialog = std::exchange(m_transactionDialog, nullptr);
        if (dialog && dialog->isVisible())
            dialog->close();
        return;
    }
    // A repeated request keeps the dialog already open.
    if (m_transactionDialog)
        return;
    // The parent is the window, so deleting this page does not delete the dialog with it; the
    // destructor does that itself.
    auto *dialog = new QMessageBox(window());
    dialog->setObjectName(WorkbenchObjectNames::transactionDialog);
    // Once closed, the dialog deletes itself and the QPointer member becomes null without further
    // work.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(WorkbenchTexts::transactionTitle);
    dialog->setText(WorkbenchTexts::transactionTitle);
    dialog->setInformativeText(WorkbenchTexts::transactionMessage);
    dialog->setTextFormat(Qt::PlainText);
    const QPointer<WorkbenchViewModel> vm(m_viewModel);
    // Can run twice for one answer, from the clicked button and from finished; the test of the
    // flag turns the second run into nothing. Clearing the flag leads back through the view
    // model's signal to presentTransactionDialog(false), which closes a dialog still visible.
    const auto dismiss = [vm] {
        if (vm && vm->showTransactionConfirmationDialog())
            vm->setShowTransactionConfirmationDialog(false);
    };
    const struct
    {
        QString label;
        QMessageBox::ButtonRole role;
        std::optional<bool> rollback; // none: the transaction stays open
    } buttons[] = {
        {WorkbenchTexts::commitButton, QMessageBox::AcceptRole, false},
        {WorkbenchTexts::rollbackButton, QMessageBox::DestructiveRole, true},
        {WorkbenchTexts::manualFinalizeButton, QMessageBox::RejectRole, std::nullopt},
    };
    for (const auto &button : buttons) {
        QPushButton *pushButton = dialog->addButton(button.label, button.role);
        // Return commits, as the first choice; Escape leaves the transaction open.
        if (button.role == QMessageBox::AcceptRole)
            dialog->setDefaultButton(pushButton);
        else if (button.role == QMessageBox::RejectRole)
            dialog->setEscapeButton(pushButton);
        // The choice is copied out of the table, which ends with this function, while the click
        // comes later. Commit passes false and rollback true; the manual choice holds no value, so
        // it dismisses the question and finalizes nothing.
        connect(pushButton, &QPushButton::clicked, m_viewModel, [vm, dismiss, rollback = button.rollback] {
            dismiss();
            if (vm && rollback)
                vm->finalizeTransaction(*rollback);
        });
    }
    // Also covers a dialog that ends without a button click: the question is cleared and the
    // transaction is left as it is.
    connect(dialog, &QMessageBox::finished, m_viewModel, dismiss);
    // Stored before open(), so that a request arriving while the dialog opens finds it and makes
    // no second one.
    m_transactionDialog = dialog;
    dialog->open();
}
