#pragma once

#include "Explain.h"
#include "ResultRows.h"
#include "StatementResult.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

// The outcome of a statement that returns rows. The rows are an immutable
// snapshot: a reader on another thread (an export) keeps the snapshot it took
// alive, and clear() only drops this object's reference.
class QueryResult : public StatementResult {
    Q_OBJECT
public:
    using Rows = ResultRows;

    // Empty: no columns, no rows, no error.
    QueryResult();

    [[nodiscard]] const QStringList &columnNames() const noexcept { return columnNames_; }
    [[nodiscard]] std::shared_ptr<const Rows> elements() const noexcept { return elements_; }
    [[nodiscard]] std::int64_t rowCount() const noexcept { return static_cast<std::int64_t>(elements_->size()); }
    // True when the result has an error or holds no rows.
    [[nodiscard]] bool isEmpty() const noexcept { return hasError() || elements_->empty(); }

    // Set when reading stopped at the row limit with a further row present.
    [[nodiscard]] bool resultSizeExceeded() const noexcept { return resultSizeExceeded_; }
    // The byte budget at which reading stopped; absent when the budget held.
    [[nodiscard]] std::optional<std::int64_t> resultMemorySizeExceeded() const noexcept
    {
        return resultMemorySizeExceeded_;
    }
    // The counted bytes of the rows read.
    [[nodiscard]] std::int64_t resultSetMemorySize() const noexcept { return resultSetMemorySize_; }
    // Set when a stop request ended reading; the rows read so far are kept.
    [[nodiscard]] bool wasCancelled() const noexcept { return wasCancelled_; }
    [[nodiscard]] const std::optional<Explain> &explain() const noexcept { return explain_; }
    // The table the rows were read from, when the service composed the query.
    [[nodiscard]] const std::optional<QString> &tableName() const noexcept { return tableName_; }

    void setColumnNames(QStringList names) { columnNames_ = std::move(names); }
    void setElements(std::shared_ptr<const Rows> rows);
    void setResultSizeExceeded(bool exceeded);
    void setResultMemorySizeExceeded(std::optional<std::int64_t> budget);
    void setResultSetMemorySize(std::int64_t bytes) noexcept { resultSetMemorySize_ = bytes; }
    void setWasCancelled(bool cancelled) noexcept { wasCancelled_ = cancelled; }
    void setExplain(std::optional<Explain> explain) { explain_ = std::move(explain); }
    void setTableName(std::optional<QString> name) { tableName_ = std::move(name); }

    // Drops the rows (the snapshot stays alive for readers that hold it).
    void clear() override;

signals:
    void elementsChanged();
    void resultSizeExceededChanged();
    void resultMemorySizeExceededChanged();

private:
    QStringList columnNames_;
    std::shared_ptr<const Rows> elements_;
    bool resultSizeExceeded_ = false;
    std::optional<std::int64_t> resultMemorySizeExceeded_;
    std::int64_t resultSetMemorySize_ = 0;
    bool wasCancelled_ = false;
    std::optional<Explain> explain_;
    std::optional<QString> tableName_;
};
