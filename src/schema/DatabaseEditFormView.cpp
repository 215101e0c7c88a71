/*
 * Fills the edit form from the database's current context and carries out its update. The name
 * field writes to the form model, and update() later copies the model into a new DatabaseContext,
 * asks the registry to reconnect with it, and installs it in a continuation only if the reconnect
 * succeeded. m_updating is set for the whole wait; updateSubmit() combines it with the model's
 * validity and has to be called after each change of either.
 */
#include "DatabaseEditFormView.h"

#include "DatabaseConnectionSettings.h"
#include "DatabaseFormWidgets.h"
#include "DatabaseFormViewModel.h"

#include "database_service/DatabaseContext.h"
#include "database_service/FailureDescription.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/GuardedFuture.h"
#include "widgets/Divider.h"

#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Takes the place of a reconnect when there is no registry, so that update() runs the same
// continuation in both cases.
QFuture<void> finished()
{
    QPromise<void> promise;
    promise.start();
    // A promise destroyed unfinished would cancel its future, so this comes before the return.
    promise.finish();
    return promise.future();
}

} // namespace

// The shared pointer serves only to fill the form. The member keeps a weak reference, so an open
// sheet does not keep the database alive.
DatabaseEditFormView::DatabaseEditFormView(std::shared_ptr<Database> database,
                                           std::weak_ptr<DatabaseServiceRegistry> registry, QWidget *parent)
    : QWidget(parent)
    , m_database(database)
    , m_registry(std::move(registry))
    , m_viewModel(new DatabaseFormViewModel(DatabaseFormMode::edit, this))
    , m_name(new QLineEdit)
    , m_error(new QLabel)
    , m_submit(new QPushButton(tr("Update database connection")))
{
    setObjectName(QStringLiteral("database-edit-form"));
    auto *header =
        DatabaseFormWidgets::header(tr("Edit database connection"), QStringLiteral("edit-form-title"), this);

    DatabaseFormWidgets::setUpNameField(m_name, nameFieldWidth);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_name);
    nameRow->addStretch(1);

    // The settings in force now.
    if (database) {
        const auto &context = database->databaseContext();
        // Model and field are filled separately: setText() does not emit textEdited, so filling
        // the field alone would leave the model's name empty and the form invalid.
        m_viewModel->setName(context->name());
        m_viewModel->setConnectionConfig(context->connectionConfig());
        m_viewModel->setDatabaseConfig(context->databaseConfig());
        m_name->setText(context->name());
    }
    auto *settings = new DatabaseConnectionSettings(*m_viewModel);
    settings->setMinimumWidth(settingsMinimumWidth);

    DatabaseFormWidgets::setUpErrorLabel(m_error);
    // An explicit hide keeps the label hidden when the sheet is shown, and errorMessage() reads
    // that state as "no error".
    m_error->hide();

    auto *cancel = new QPushButton(tr("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &DatabaseEditFormView::dismissRequested);
    connect(m_submit, &QPushButton::clicked, this, &DatabaseEditFormView::update);
    auto *buttons = DatabaseFormWidgets::buttonRow(cancel, m_submit);

    // The widgets above were made without a parent; adding them to the form's layout makes the
    // form their owner.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(divider());
    layout->addLayout(nameRow);
    layout->addWidget(settings);
    layout->addWidget(m_error);
    layout->addWidget(divider());
    layout->addLayout(buttons);

    connect(m_name, &QLineEdit::textEdited, m_viewModel, &DatabaseFormViewModel::setName);
    connect(m_viewModel, &DatabaseFormViewModel::formIsValidChanged, this, &DatabaseEditFormView::updateSubmit);
    // The model was filled before the signal was connected, so the button's first state is set by
    // hand. Without a database the name is empty and the button starts disabled.
    updateSubmit();
}

DatabaseEditFormView::~DatabaseEditFormView() = default;

QString DatabaseEditFormView::errorMessage() const
{
    // isHidden() rather than isVisible(), so the reason can be read while the sheet itself is not
    // on screen. A hidden label may still hold the text of an earlier failure.
    return m_error->isHidden() ? QString() : m_error->text();
}

void DatabaseEditFormView::update()
{
    const auto database = m_database.lock();
    // Checked here as well as through the button, because update() is public and may be called
    // while the button is disabled.
    if (!database || !m_viewModel->formIsValid() || m_updating)
        return;
    const auto &current = database->databaseContext();
    // A snapshot: what the user types during the wait changes the model but not the context that
    // gets installed.
    auto edited = std::make_shared<DatabaseContext>(current->filepath(), m_viewModel->name(), current->id(),
                                                    m_viewModel->connectionConfig(), m_viewModel->databaseConfig(),
                                                    current->mode());
    // Only this window's service follows the edit; another window holding
    // the same id keeps its own connection.
    const auto registry = m_registry.lock();
    // Taken before the wait, so that the continuation needs no live registry. It stays invalid
    // when there is none, and the notification then carries no registry key.
    const QVariant registryTag = registry ? registry->notificationTag() : QVariant();
    m_updating = true;
    updateSubmit();
    m_error->hide();
    GuardedFuture(registry ? registry->reconnect(*edited) : finished())
        .then(this, [this, edited, registryTag](QFuture<void> reconnected) {
            // Cleared before the outcome is known, so that a refused update can be tried again.
            m_updating = false;
            updateSubmit();
            try {
                // Called for its rethrow: this is where a failed reconnect surfaces as an
                // exception.
                reconnected.waitForFinished();
            } catch (...) {
                // The connection keeps its settings, and the database its context.
                m_error->setText(tr("The connection settings were not changed: ")
                                 + describeFailure(std::current_exception()));
                m_error->show();
                return;
            }
            // Locked anew, as the database may have been released during the wait.
            const auto databaseNow = m_database.lock();
            if (!databaseNow)
                return;
            // Installed before the notifications, so that an observer asking the database finds
            // the new context.
            databaseNow->setDatabaseContext(edited);
            QVariantMap userInfo{{AppNotifications::databaseContextKey, QVariant::fromValue(edited)},
                                 {AppNotifications::databaseIdKey, QVariant::fromValue(edited->id())}};
            if (registryTag.isValid())
                userInfo.insert(AppNotifications::serviceRegistryKey, registryTag);
            NotificationCenter::instance().post(AppNotifications::databaseContextChanged, userInfo);
            NotificationCenter::instance().post(AppNotifications::projectDidChange);
            emit dismissRequested();
        });
}

void DatabaseEditFormView::updateSubmit()
{
    DatabaseFormWidgets::setSubmitEnabled(m_submit, m_viewModel->formIsValid() && !m_updating);
}
