#pragma once

#include "StatementResult.h"

#include <cstdint>

// The outcome of a statement that returns no rows.
class ExecuteResult : public StatementResult {
    Q_OBJECT
public:
    ExecuteResult() = default;

    [[nodiscard]] std::int64_t rowsChanged() const noexcept { return rowsChanged_; }
    void setRowsChanged(std::int64_t rows) noexcept { rowsChanged_ = rows; }

private:
    std::int64_t rowsChanged_ = 0;
};
