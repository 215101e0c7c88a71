#pragma once

#include "RowFieldType.h"

#include <QString>

#include <cstdint>

class RowField;

// One cell of a result row read in place: its type, its number, or where its
// bytes lie in the row snapshot, without copying them. Valid while the
// snapshot (ResultRows) it came from lives. A result table paints from it, so
// a cell of megabytes costs only the bytes it shows.
class RowFieldView {
public:
    RowFieldView() = default;

    [[nodiscard]] RowFieldType type() const noexcept { return type_; }
    // The byte length of a text or BLOB; 0 otherwise.
    [[nodiscard]] std::int64_t byteSize() const noexcept { return size_; }
    // The whole display text, as RowField::value gives it.
    [[nodiscard]] QString value() const;
    // The display text, of a text no more than its first `maximumBytes`
    // bytes (cut before a partial UTF-8 sequence); of other types the whole
    // display text, which is short. A BLOB's label reads only its length.
    [[nodiscard]] QString valuePrefix(std::int64_t maximumBytes) const;
    // An owning copy.
    [[nodiscard]] RowField toField() const;

private:
    friend class ResultRows;

    RowFieldType type_ = RowFieldType::null;
    union {
        std::int64_t integer;
        double real;
    } number_{0};
    const char *data_ = nullptr;
    std::int64_t size_ = 0;
};
