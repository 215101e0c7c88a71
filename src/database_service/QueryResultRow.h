#pragma once

#include "RowField.h"
#include "RowFieldView.h"

#include <cstdint>
#include <vector>

class ResultRows;

// One row of a query result: its running index and one field per column, in
// column order. A view into the rows it came from: cheap to copy, valid while
// that snapshot (ResultRows) lives.
class QueryResultRow {
public:
    [[nodiscard]] std::int64_t id() const noexcept { return id_; }
    [[nodiscard]] int fieldCount() const noexcept { return columns_; }
    // The field of `column` (0-based), copied; decodes the row up to that
    // column.
    [[nodiscard]] RowField field(int column) const;
    // The field of `column` read in place, without copying its bytes; valid
    // while the snapshot lives. A null view outside the columns.
    [[nodiscard]] RowFieldView fieldView(int column) const;
    // Every field, in column order.
    [[nodiscard]] std::vector<RowField> fields() const;

private:
    friend class ResultRows;
    QueryResultRow(const unsigned char *data, int columns, std::int64_t id) noexcept
        : data_(data), columns_(columns), id_(id)
    {
    }

    const unsigned char *data_;
    int columns_;
    std::int64_t id_;
};
