/*
 * Carries an import from the chosen file to one reported outcome. runImport() checks its
 * conditions, has the file read on a pool thread, hands the text to the service and turns the
 * result or a thrown error into an Outcome. Whatever comes back from the service goes through
 * finish, which posts the change notifications and then queues deliver; a failed read goes
 * straight to deliver. The continuations hold the view model only weakly, so it may be destroyed
 * during a run. The sheet follows along through signals, which are emitted after the members they
 * announce are set.
 */
#include "ImportViewModel.h"

#include "ImportTexts.h"
#include "SqlFileReader.h"

#include "database_service/DatabaseService.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/CurrentDatabase.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/FormatDuration.h"
#include "project/GuardedFuture.h"
#include "project/WarningBar.h"

#include <QCoreApplication>
#include <QFuture>
#include <QMetaObject>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

namespace {

using FailureKind = ImportViewModel::FailureKind;

// How one run ended, as the sheet or the warning bar shows it.
struct Outcome
{
    std::optional<QString> error; // absent: success
    // Meaningful only together with an error; a success carries the default.
    FailureKind kind = FailureKind::failed;
    std::chrono::nanoseconds duration{0};
};

// Checks from the whole to the parts: an error of the run itself, then a run without any results,
// then the first statement that failed. If the second of three statements has an error, that one
// is reported and the third is not looked at.
Outcome outcomeOf(const SQLOperationResult &result)
{
    const auto failure = [](const ResultError &error) {
        // A refusal names what in the script cannot run; the service's
        // "Invalid statement" prefix would only confuse.
        if (const auto *service = error.serviceError();
            service && service->kind() == DatabaseServiceError::Kind::invalidStatement)
            return Outcome{service->detail(), FailureKind::refused};
        return Outcome{error.localizedDescription(), FailureKind::failed};
    };
    if (const auto &error = result.error())
        return failure(*error);
    // An empty result list counts as a failure; otherwise the loop below would find no error and
    // report success.
    if (result.results().empty())
        return Outcome{DatabaseServiceError::connectionNotAvailable().localizedDescription(), FailureKind::failed};
    for (const auto &statement : result.results()) {
        if (const auto &error = statement->error())
            return failure(*error);
    }
    return Outcome{std::nullopt, FailureKind::failed, result.metadata().duration};
}

QString sentenceFor(FailureKind kind)
{
    switch (kind) {
    case FailureKind::failed:
        return ImportTexts::importFailed;
    case FailureKind::refused:
        return ImportTexts::importRefused;
    case FailureKind::unread:
        return ImportTexts::fileNotRead;
    }
    // Reached only for a value outside the enumeration.
    return {};
}

// The outcome as one line for the warning bar.
QString warningText(const Outcome &outcome)
{
    // A bar message stands alone, without the sheet around it, so a failure names its consequence
    // first and then the reason.
    if (!outcome.error)
        return ImportTexts::succeeded + QStringLiteral(". ") + ImportTexts::durationPrefix
               + formatDuration(outcome.duration);
    return sentenceFor(outcome.kind) + QLatin1Char(' ') + *outcome.error;
}

// Called for failed and refused scripts as well as successful ones, since finish does not look at
// the outcome.
void postChanges(const DatabaseID &database)
{
    const QVariantMap userInfo{{AppNotifications::databaseIdKey, QVariant::fromValue(database)}};
    NotificationCenter::instance().post(AppNotifications::schemaMightHaveChanged, userInfo);
    NotificationCenter::instance().post(AppNotifications::databaseSizeMightHaveChanged, userInfo);
}

} // namespace

ImportViewModel::ImportViewModel(CurrentDatabase &currentDatabase, std::weak_ptr<DatabaseServiceRegistry> registry,
                                 QObject *parent)
    : QObject(parent)
    , m_currentDatabase(currentDatabase)
    , m_registry(std::move(registry))
{
}

std::shared_ptr<Database> ImportViewModel::activeDatabase() const
{
    return m_currentDatabase.activeDatabase();
}

// A run copies this pointer when it starts, so a bar set later serves only later runs.
void ImportViewModel::setWarningBar(WarningBar *bar)
{
    m_warningBar = bar;
}

// Unlike the warning bar, this is read when the outcome is delivered, so closing the sheet during
// a run still redirects it.
void ImportViewModel::setOnScreen(bool onScreen)
{
    m_onScreen = onScreen;
}

bool ImportViewModel::chooseFiles(const QList<QUrl> &urls)
{
    if (urls.size() != 1)
        return false;
    const QUrl &url = urls.first();
    // The root is a local URL too, so it needs its own test. A rejected choice emits nothing and
    // keeps the earlier file.
    if (url.toString() == QLatin1String("file:///") || !url.isLocalFile())
        return false;
    m_file = url;
    emit fileChanged();
    return true;
}

// A success is left in place, and runImport() does not start while there is one. Both members are
// reset before either signal, so a listener never sees the old error without its file.
void ImportViewModel::clearFileAndError()
{
    m_file.reset();
    m_errorMessage.reset();
    emit fileChanged();
    emit outcomeChanged();
}

void ImportViewModel::setPresentingConfirm(bool presenting)
{
    if (presenting == m_presentingConfirm)
        return;
    m_presentingConfirm = presenting;
    emit presentingConfirmChanged();
}

QString ImportViewModel::confirmationTitle() const
{
    // The file the import really writes: for a document of the application's
    // own folder the stored path alone names no existing file.
    const auto database = activeDatabase();
    const auto context = database ? database->databaseContext() : nullptr;
    // Without a database the URL is empty, and the title has nothing between its prefix and
    // suffix.
    const QUrl url = context ? context->fileURL().value_or(context->filepath()) : QUrl();
    const QString path = url.path(QUrl::FullyEncoded);
    return ImportTexts::confirmTitlePrefix + path + ImportTexts::confirmTitleSuffix;
}

void ImportViewModel::runImport()
{
    // A finished success blocks another run, so the same view model cannot execute a script twice
    // after it went through.
    if (!m_file || m_importInProgress || m_success)
        return;
    const auto database = activeDatabase();
    const auto registry = m_registry.lock();
    if (!database || !registry)
        return;
    const std::shared_ptr<DatabaseService> service = registry->service(*database->databaseContext());
    if (!service)
        return;
    // The notifications name the database the import runs on, whatever is
    // selected when it ends.
    const DatabaseID target = database->databaseContext()->id();
    // Set only after every early return above, since nothing would reset it if the method left
    // without starting a run.
    setImportInProgress(true);

    // The run outlives the sheet: its continuations run in the application's
    // context and look for the view model (or the warning bar) only at the end.
    const auto deliver = [self = QPointer<ImportViewModel>(this),
                          bar = m_warningBar](const Outcome &outcome) {
        // The sheet gets the outcome if it is on screen, or if there is no bar to take it; a
        // hidden view model without a bar still records it. With neither a view model nor a bar,
        // the outcome is dropped.
        if (self && (self->m_onScreen || !bar)) {
            if (outcome.error)
                self->showFailure(*outcome.error, outcome.kind);
            else
                self->showSuccess(outcome.duration);
        } else if (bar) {
            bar->setMessage(warningText(outcome));
        }
    };
    // The sheet shows the outcome only after the notifications' observers
    // have run.
    const auto finish = [deliver, target](const Outcome &outcome) {
        postChanges(target);
        QMetaObject::invokeMethod(qApp, [deliver, outcome] { deliver(outcome); }, Qt::QueuedConnection);
    };

    QObject *context = QCoreApplication::instance();
    QFuture<SqlFileReader::Outcome> reading =
        QtConcurrent::run([path = m_file->toLocalFile()](QPromise<SqlFileReader::Outcome> &promise) {
            promise.addResult(
                SqlFileReader::read(path, SqlFileReader::maximumSize, [&promise] { return promise.isCanceled(); }));
        });
    // The application waits for the thread pool when it ends: quitting stops
    // the read at its next slice.
    auto *quitWatch = new QObject(context);
    connect(qApp, &QCoreApplication::aboutToQuit, quitWatch, [reading]() mutable { reading.cancel(); });
    GuardedFuture(reading)
        .then(context, [context, service, deliver, finish, quitWatch](SqlFileReader::Outcome read) {
            delete quitWatch;
            if (const auto *error = std::get_if<SqlFileReader::Error>(&read)) {
                // Nothing was executed, so no change notifications are posted and finish is
                // bypassed.
                deliver(Outcome{error->message, FailureKind::unread});
                return;
            }
            // From here the text lives in the service's job (and its result)
            // only.
            auto text = std::get<SqlFileReader::Text>(std::move(read));
            // Replaces the moved-from value, so this continuation holds on to nothing of the text
            // while the script runs.
            read = SqlFileReader::Outcome{};
            QFuture<std::shared_ptr<SQLOperationResult>> run = service->executeInTransaction(std::move(text));
            GuardedFuture(run).then(context,
                     [finish](const std::shared_ptr<SQLOperationResult> &result) {
                         finish(result ? outcomeOf(*result)
                                       : Outcome{DatabaseServiceError::connectionNotAvailable()
                                                     .localizedDescription()});
                     })
                .onFailed(context, [finish](const std::exception &error) {
                    finish(Outcome{QString::fromUtf8(error.what())});
                })
                .onFailed(context, [finish] {
                    finish(Outcome{DatabaseServiceError::connectionNotAvailable().localizedDescription()});
                });
        });
}

void ImportViewModel::setImportInProgress(bool inProgress)
{
    if (inProgress == m_importInProgress)
        return;
    m_importInProgress = inProgress;
    emit importInProgressChanged();
}

void ImportViewModel::showFailure(QString message, FailureKind kind)
{
    m_errorMessage = std::move(message);
    m_failureKind = kind;
    // The outcome is announced while the run still counts as in progress. By the time the flag
    // drops, the sheet has already hidden Execute, so it is never briefly enabled again;
    // showSuccess() keeps the same order.
    emit outcomeChanged();
    setImportInProgress(false);
}

void ImportViewModel::showSuccess(std::chrono::nanoseconds duration)
{
    m_success = ImportSuccess{duration};
    emit outcomeChanged();
    setImportInProgress(false);
}
