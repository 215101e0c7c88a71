#pragma once

// The type of one result cell, in SQLite's storage classes. The trailing
// underscores stand for the keywords int and double.
enum class RowFieldType {
    int_,
    double_,
    string,
    blob,
    null,
};
