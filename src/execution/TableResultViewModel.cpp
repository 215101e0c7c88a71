/*
 * Reads one table through a weakly held service and turns each way the read can end into a single
 * done signal. loadTable passes the stop token to the service, and the future's handlers run with
 * this object as context and meet in finish. The result or the error is stored before the signal,
 * because listeners read it from there.
 */
#include "TableResultViewModel.h"

#include "QueryResultViewModel.h"
#include "TableResultTexts.h"

#include "database_service/DatabaseService.h"
#include "database_service/DatabaseServiceError.h"
#include "database_service/QueryResult.h"
#include "project/GuardedFuture.h"

#include <QFuture>

TableResultViewModel::TableResultViewModel(std::weak_ptr<DatabaseService> service, QString tableName,
                                           QObject *parent)
    : QObject(parent)
    , m_service(std::move(service))
    , m_tableName(std::move(tableName))
    , m_queryResult(new QueryResultViewModel(this))
{
}

TableResultViewModel::~TableResultViewModel()
{
    // A read still under way ends as any stopped query does; its answer
    // finds no receiver.
    m_stop.request_stop();
}

void TableResultViewModel::loadTable()
{
    if (m_started)
        return;
    // Set before the service is looked up, so a load that fails at once also counts as the only
    // one.
    m_started = true;
    const auto service = m_service.lock();
    if (!service) {
        finish(TableResultTexts::databaseClosed);
        return;
    }
    GuardedFuture(service->selectAll(m_tableName, std::nullopt, std::nullopt, m_stop.get_token()))
        .then(this,
              [this](const std::shared_ptr<SQLOperationResult> &operation) {
                  // A null operation is treated like one without results.
                  const auto &results = operation ? operation->results() : SQLOperationResult::Results{};
                  if (results.empty()) {
                      // Only a closed connection answers with no result at all.
                      finish(DatabaseServiceError::connectionNotAvailable().localizedDescription());
                      return;
                  }
                  auto result = std::dynamic_pointer_cast<QueryResult>(results.front());
                  // A first result of another type is replaced by an empty QueryResult. The model
                  // is filled before finish, whose signal makes the view build its results page.
                  m_queryResult->setQueryResult(result ? std::move(result) : std::make_shared<QueryResult>());
                  finish(std::nullopt);
              })
        .onFailed(this, [this](const std::exception &error) { finish(QString::fromUtf8(error.what())); })
        .onFailed(this, [this] { finish(TableResultTexts::readFailed); })
        .onCanceled(this, [this] { finish(TableResultTexts::readStopped); });
}

void TableResultViewModel::finish(std::optional<QString> error)
{
    // The first ending wins; a later one changes neither the message nor the state.
    if (m_loading == LoadingStatus::done)
        return;
    m_errorMessage = std::move(error);
    m_loading = LoadingStatus::done;
    emit loadingChanged();
}
