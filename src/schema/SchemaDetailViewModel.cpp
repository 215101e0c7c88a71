/*
 * Loads one table's schema in steps and keeps the results for the getters. load() starts two
 * requests side by side: the row count, and a chain of table info, index list, references and
 * foreign-key check in which each answer is stored before the next question is asked. Answers pass
 * through request(), which compares the generation they were asked under with m_generation.
 * stateChanged is emitted after the fields that belong to the new state have been set, so a
 * listener can read them at once.
 */
#include "SchemaDetailViewModel.h"

#include "SchemaTexts.h"

#include "database_service/DatabaseMetadataService.h"
#include "database_service/DatabaseServiceError.h"
#include "database_service/FailureDescription.h"
#include "project/GuardedFuture.h"

SchemaDetailViewModel::SchemaDetailViewModel(std::shared_ptr<DatabaseMetadataService> metadata, QString tableName,
                                             QObject *parent)
    : QObject(parent)
    , m_metadata(std::move(metadata))
    , m_tableName(std::move(tableName))
{
}

SchemaDetailViewModel::~SchemaDetailViewModel() = default;

// Answers come back on the GUI thread; one that belongs to an earlier load
// is dropped. A cancelled request counts as a failure.
template<typename T>
void SchemaDetailViewModel::request(QFuture<T> future, std::function<void(const T &)> done,
                                    std::function<void(const std::exception_ptr &)> failed)
{
    // Kept by value: after a second load() the first one's answers carry 1 while m_generation is
    // 2.
    const quint64 generation = m_generation;
    GuardedFuture(future).then(this, [this, generation, done = std::move(done), failed = std::move(failed)](QFuture<T> answer) {
        if (generation != m_generation)
            return;
        std::exception_ptr failure;
        try {
            // An exception thrown by `done` is caught below too and goes to `failed`.
            if (answer.resultCount() > 0) {
                done(answer.result());
                return;
            }
            answer.waitForFinished(); // rethrows the stored failure
            // Reached when there is neither a result nor a stored error to rethrow.
            failure = std::make_exception_ptr(DatabaseServiceError::unexpectedResult(QStringLiteral("cancelled")));
        } catch (...) {
            failure = std::current_exception();
        }
        failed(failure);
    });
}

void SchemaDetailViewModel::load()
{
    // Comes before the early return, so answers still under way are dropped even when this load
    // fails at once.
    ++m_generation;
    m_rowCount.reset();
    emit rowCountChanged();
    if (!m_metadata) {
        fail(std::make_exception_ptr(DatabaseServiceError::connectionNotAvailable()));
        return;
    }
    setState(State::loading);
    const auto failed = [this](const std::exception_ptr &failure) { fail(failure); };

    request<qint64>(
        m_metadata->rowCount(m_tableName),
        [this](const qint64 &count) {
            m_rowCount = count;
            emit rowCountChanged();
        },
        [](const std::exception_ptr &) {});

    // A nested request is made inside the previous `done`, which runs only for the current
    // generation, so the whole chain shares one. `failed` is copied into the lambdas because they
    // outlive load().
    request<TableInfo>(
        m_metadata->tableInfo(m_tableName),
        [this, failed](const TableInfo &info) {
            m_tableInfo = info;
            request<QList<IndexInfo>>(
                m_metadata->indexList(m_tableName),
                [this, failed](const QList<IndexInfo> &indexes) {
                    m_indexList = indexes;
                    request<References>(
                        m_metadata->references(),
                        [this](const References &references) {
                            m_references = references;
                            request<QList<ForeignKeyViolation>>(
                                m_metadata->foreignKeyCheck(m_tableName),
                                [this](const QList<ForeignKeyViolation> &violations) {
                                    m_foreignKeyCheck = violations;
                                    setState(State::loaded);
                                },
                                [this](const std::exception_ptr &failure) {
                                    m_foreignKeyCheck = describeFailure(failure);
                                    setState(State::loaded);
                                });
                        },
                        failed);
                },
                failed);
        },
        failed);
}

void SchemaDetailViewModel::fail(const std::exception_ptr &failure)
{
    // Both texts must be in place before setState() tells the listeners.
    m_failureTitle = SchemaTexts::failure(m_tableName);
    m_failureDetail = describeFailure(failure);
    setState(State::failed);
}

void SchemaDetailViewModel::setState(State state)
{
    m_state = state;
    emit stateChanged();
}
