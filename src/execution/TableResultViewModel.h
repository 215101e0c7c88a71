#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <stop_token>

class DatabaseService;
class QueryResultViewModel;

// The state of the sheet that shows one table's whole content: loading until
// the service has read "SELECT * FROM <table>" (within its row limit and
// memory budget), then done with the result in `queryResultModel`, or with a
// failure in `errorMessage`. The service is held weakly, so the sheet never
// keeps it alive; destroying the view model stops a read under way. One load
// per view model; GUI thread.
class TableResultViewModel : public QObject
{
    Q_OBJECT

public:
    enum class LoadingStatus { loading, done };

    TableResultViewModel(std::weak_ptr<DatabaseService> service, QString tableName, QObject *parent = nullptr);
    ~TableResultViewModel() override;

    [[nodiscard]] const QString &tableName() const noexcept { return m_tableName; }
    [[nodiscard]] LoadingStatus loading() const noexcept { return m_loading; }
    // Why the table could not be read: the service is gone, its connection is
    // closed or the read was refused. A statement that fails (no such table)
    // is no failure here: its error travels in the query result.
    [[nodiscard]] const std::optional<QString> &errorMessage() const noexcept { return m_errorMessage; }
    // Never null; holds an empty result until the read has ended.
    [[nodiscard]] QueryResultViewModel *queryResultModel() const noexcept { return m_queryResult; }

    // Starts the read on the service's worker; a second call does nothing.
    void loadTable();

signals:
    void loadingChanged();

private:
    void finish(std::optional<QString> error);

    std::weak_ptr<DatabaseService> m_service;
    QString m_tableName;
    LoadingStatus m_loading = LoadingStatus::loading;
    std::optional<QString> m_errorMessage;
    QueryResultViewModel *m_queryResult;
    std::stop_source m_stop;
    bool m_started = false;
};
