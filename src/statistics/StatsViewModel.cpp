/*
 * Loads a table's statistics and the file's page bytes as two chained asynchronous requests. The
 * second starts only once the first has succeeded, and both results are stored before statsChanged
 * is emitted. Every load takes a new generation number that both continuations check.
 */
#include "StatsViewModel.h"

#include "FutureAnswer.h"

#include "database_service/DatabaseMetadataService.h"
#include "project/GuardedFuture.h"

StatsViewModel::StatsViewModel(std::weak_ptr<DatabaseMetadataService> metadata, QString tableName, QObject *parent)
    : QObject(parent)
    , m_metadata(std::move(metadata))
    , m_tableName(std::move(tableName))
{
}

void StatsViewModel::load()
{
    // If load runs twice, the calls get 1 and 2; an answer to 1 then finds m_generation at 2 and
    // is dropped, errors included.
    const quint64 generation = ++m_generation;
    const auto metadata = m_metadata.lock();
    if (!metadata) {
        fail(DatabaseServiceError::connectionNotAvailable().localizedDescription());
        return;
    }
    GuardedFuture(FutureAnswer::request([&] { return metadata->objectStats(m_tableName); }))
        .then(this, [this, generation](QFuture<QList<DBAggregateStats>> answer) {
            if (generation != m_generation)
                return;
            QString error;
            std::optional<QList<DBAggregateStats>> stats = FutureAnswer::take(answer, error);
            // The continuation holds no reference to the service, which may have gone while the
            // first request ran, so it is locked again.
            const auto metadata = m_metadata.lock();
            if (!stats || !metadata) {
                // Without stats the request's own error is shown; with stats the only cause left
                // is the lost service.
                fail(stats ? DatabaseServiceError::connectionNotAvailable().localizedDescription() : error);
                return;
            }
            // The whole file's page bytes from its page counts: dbstat's
            // totals would visit every page of the file for this one figure.
            GuardedFuture(FutureAnswer::request([&] { return metadata->pageBytesInTrees(); }))
                .then(this, [this, generation, stats = std::move(*stats)](QFuture<qint64> answer) {
                    // A newer load may also have started during this second request.
                    if (generation != m_generation)
                        return;
                    QString error;
                    const std::optional<qint64> pageBytes = FutureAnswer::take(answer, error);
                    if (!pageBytes) {
                        fail(error);
                        return;
                    }
                    m_stats = stats;
                    m_pageBytes = pageBytes;
                    emit statsChanged();
                });
        });
}

// Only the error text changes here; figures from an earlier successful load stay readable.
void StatsViewModel::fail(const QString &error)
{
    m_errorMessage = error;
    emit errorMessageChanged();
}
