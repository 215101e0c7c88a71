#pragma once

#include "QueryResultRow.h"
#include "RowFieldView.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

// The rows of one query result, packed: each field is a one-byte tag and its
// bytes, rows lie back to back in large blocks. Built once on the service's
// worker by a Builder, then immutable and shared (std::shared_ptr<const
// ResultRows>) with any thread that reads it; readers take no lock.
class ResultRows {
public:
    class Builder {
    public:
        explicit Builder(int columns);

        void addInteger(std::int64_t value);
        void addReal(double value);
        void addText(std::string_view utf8);
        void addBlob(const void *data, std::size_t size);
        void addNull();
        // Closes the row whose fields were just added (one per column).
        void endRow();

        [[nodiscard]] std::size_t rowCount() const noexcept { return rows_->rowStarts_.size(); }
        [[nodiscard]] std::shared_ptr<const ResultRows> finish();

    private:
        unsigned char *reserve(std::size_t bytes);

        std::shared_ptr<ResultRows> rows_;
        unsigned char *rowStart_ = nullptr;
        unsigned char *cursor_ = nullptr;
        unsigned char *blockEnd_ = nullptr;
    };

    ResultRows() = default;

    [[nodiscard]] std::size_t size() const noexcept { return rowStarts_.size(); }
    [[nodiscard]] bool empty() const noexcept { return rowStarts_.empty(); }
    [[nodiscard]] int columnCount() const noexcept { return columns_; }
    [[nodiscard]] QueryResultRow row(std::size_t index) const;
    [[nodiscard]] QueryResultRow operator[](std::size_t index) const { return row(index); }
    [[nodiscard]] QueryResultRow front() const { return row(0); }
    // Bytes held for the rows (blocks and row index), for measuring.
    [[nodiscard]] std::size_t storageBytes() const noexcept;

    class Iterator {
    public:
        Iterator(const ResultRows *rows, std::size_t index) : rows_(rows), index_(index) {}
        QueryResultRow operator*() const { return rows_->row(index_); }
        Iterator &operator++()
        {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator &other) const = default;

    private:
        const ResultRows *rows_;
        std::size_t index_;
    };
    [[nodiscard]] Iterator begin() const { return Iterator(this, 0); }
    [[nodiscard]] Iterator end() const { return Iterator(this, size()); }

private:
    friend class QueryResultRow;
    // Reads the field at `data` in place and answers the byte after it.
    static const unsigned char *decode(const unsigned char *data, RowFieldView *field);

    int columns_ = 0;
    std::vector<std::unique_ptr<unsigned char[]>> blocks_;
    std::size_t blockBytes_ = 0;
    // A deque grows without copying what it holds, so building never needs
    // the row index twice.
    std::deque<const unsigned char *> rowStarts_;
};
