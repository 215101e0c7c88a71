/*
 * Collects the databases with an open transaction, then ends those transactions one after another.
 * The list is a snapshot: later transactions are not added. Each entry shares ownership of its
 * service, which keeps it alive while the event loop runs in between.
 */
#include "OpenTransactions.h"

#include "database_service/DatabaseService.h"
#include "database_service/FailureDescription.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/Project.h"
#include "project/ProjectDocument.h"
#include "workbench/ProjectWindow.h"

#include <QEventLoop>
#include <QFutureWatcher>

namespace {

// Lets the event loop run until `future` is done, then rethrows its failure.
void finish(QFuture<void> future)
{
    if (!future.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<void> watcher;
        // Connected before setFuture so the signal is not missed. It arrives through the event
        // loop, so a future that finishes just before exec() still ends the loop.
        QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!future.isFinished())
            loop.exec();
    }
    future.waitForFinished();
}

} // namespace

OpenTransactions OpenTransactions::of(const ProjectWindow &window)
{
    OpenTransactions open;
    const auto &registry = window.databaseServiceRegistry();
    if (!registry || registry->isClosed())
        return open;
    for (const auto &database : window.document().project()->databases()) {
        // Looks only at services already cached, so a database without one is skipped.
        auto service = registry->cachedService(database->id());
        if (service && !service->autocommit())
            open.m_entries.append({database->databaseContext()->name(), std::move(service)});
    }
    return open;
}

QStringList OpenTransactions::names() const
{
    QStringList names;
    for (const Entry &entry : m_entries)
        names.append(entry.name);
    return names;
}

std::optional<QString> OpenTransactions::end(bool rollback) const
{
    for (const Entry &entry : m_entries) {
        try {
            finish(rollback ? entry.service->rollback() : entry.service->commit());
        } catch (...) {
            // Stops at the first failure: with three entries and the second failing, the first is
            // already ended and the third is left untouched.
            return entry.name + QStringLiteral(": ") + describeFailure(std::current_exception());
        }
    }
    return std::nullopt;
}
