#pragma once

// A cell of a result table as the table reports it: -1 for a position
// outside every row or column.
struct QueryResultCell {
    int row = -1;
    int column = -1;

    friend bool operator==(const QueryResultCell &, const QueryResultCell &) = default;
};
