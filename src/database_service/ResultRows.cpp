/*
 * Packs result rows into byte blocks and reads them back in place. The Builder appends tagged
 * fields at cursor_, endRow records where the row began, and finish hands the blocks and row index
 * over as a read-only snapshot. Readers go from a row's start address through decode, which turns
 * one field into a view and answers where the next begins. There are no column offsets, so
 * reaching a column means stepping over those before it, and writer and decode must agree on the
 * layout byte for byte.
 */
#include "ResultRows.h"

#include <cstring>

namespace {
// A field's tag: the type in the low three bits; for texts and BLOBs the
// length in the high five bits when it is below 31, else 31 and a varint.
enum Tag : unsigned char { tagInteger = 0, tagReal = 1, tagText = 2, tagBlob = 3, tagNull = 4 };
constexpr unsigned inlineLengthLimit = 31;
constexpr std::size_t blockSize = std::size_t(1) << 20;

std::size_t encodedHeaderSize(std::size_t length)
{
    // Must match what addBlob writes: one byte up to length 30, two for 31 to 127, three for 300
    // (the tag and two varint bytes).
    if (length < inlineLengthLimit)
        return 1;
    std::size_t bytes = 2;
    for (length >>= 7; length; length >>= 7)
        ++bytes;
    return bytes;
}
} // namespace

ResultRows::Builder::Builder(int columns)
    : rows_(std::make_shared<ResultRows>())
{
    rows_->columns_ = columns;
}

// Makes room for `bytes` contiguous bytes at the cursor without advancing it. A row always lies in
// one block, since decode walks it by plain pointer steps; finished rows stay where they are, so
// the addresses in the row index remain valid.
unsigned char *ResultRows::Builder::reserve(std::size_t bytes)
{
    if (cursor_ && static_cast<std::size_t>(blockEnd_ - cursor_) >= bytes)
        return cursor_;
    // The row under way moves with it into the new block.
    const std::size_t carried = rowStart_ ? static_cast<std::size_t>(cursor_ - rowStart_) : 0;
    // Twice the need leaves an oversized row space to grow: 1 MiB carried plus 1 MiB asked gives a
    // 4 MiB block.
    const std::size_t size = std::max(blockSize, (carried + bytes) * 2);
    auto block = std::make_unique_for_overwrite<unsigned char[]>(size);
    if (carried)
        std::memcpy(block.get(), rowStart_, carried);
    rowStart_ = block.get();
    cursor_ = block.get() + carried;
    blockEnd_ = block.get() + size;
    rows_->blockBytes_ += size;
    rows_->blocks_.push_back(std::move(block));
    return cursor_;
}

void ResultRows::Builder::addInteger(std::int64_t value)
{
    unsigned char *out = reserve(9);
    out[0] = tagInteger;
    // Copied bytewise because the payload follows a one-byte tag and so has no alignment.
    std::memcpy(out + 1, &value, 8);
    cursor_ = out + 9;
}

void ResultRows::Builder::addReal(double value)
{
    unsigned char *out = reserve(9);
    out[0] = tagReal;
    std::memcpy(out + 1, &value, 8);
    cursor_ = out + 9;
}

void ResultRows::Builder::addText(std::string_view utf8)
{
    // The tag is found by stepping back from the cursor, which holds even if the row has just
    // moved to a new block. Clearing the low three bits keeps the inline length above them.
    addBlob(utf8.data(), utf8.size());
    // Same layout; only the tag differs.
    unsigned char *tag = cursor_ - utf8.size() - encodedHeaderSize(utf8.size());
    *tag = static_cast<unsigned char>((*tag & ~0x7u) | tagText);
}

void ResultRows::Builder::addBlob(const void *data, std::size_t size)
{
    const std::size_t header = encodedHeaderSize(size);
    unsigned char *out = reserve(header + size);
    if (size < inlineLengthLimit) {
        *out++ = static_cast<unsigned char>(tagBlob | (size << 3));
    } else {
        *out++ = static_cast<unsigned char>(tagBlob | (inlineLengthLimit << 3));
        // Seven bits per byte, lowest first, with the high bit meaning that more follow: 300 is
        // written as 0xAC 0x02.
        std::size_t rest = size;
        while (rest >= 0x80) {
            *out++ = static_cast<unsigned char>(rest | 0x80);
            rest >>= 7;
        }
        *out++ = static_cast<unsigned char>(rest);
    }
    // An empty value may come with a null pointer, which memcpy must not be given.
    if (size)
        std::memcpy(out, data, size);
    cursor_ = out + size;
}

void ResultRows::Builder::addNull()
{
    unsigned char *out = reserve(1);
    out[0] = tagNull;
    cursor_ = out + 1;
}

void ResultRows::Builder::endRow()
{
    // The cursor does not move here, so consecutive rows without columns may share one address.
    if (!rowStart_ || cursor_ == rowStart_)
        reserve(1); // a row of no columns still needs an address
    rows_->rowStarts_.push_back(rowStart_);
    rowStart_ = cursor_;
}

std::shared_ptr<const ResultRows> ResultRows::Builder::finish()
{
    // Leaves the builder ready for another result with the same column count. The pointers are
    // cleared because they lead into blocks the finished snapshot now owns; the next field then
    // starts a new block.
    std::shared_ptr<const ResultRows> done = std::move(rows_);
    rows_ = std::make_shared<ResultRows>();
    rows_->columns_ = done->columns_;
    rowStart_ = cursor_ = blockEnd_ = nullptr;
    return done;
}

QueryResultRow ResultRows::row(std::size_t index) const
{
    // An index past the end throws std::out_of_range.
    return QueryResultRow(rowStarts_.at(index), columns_, static_cast<std::int64_t>(index));
}

std::size_t ResultRows::storageBytes() const noexcept
{
    return blockBytes_ + rowStarts_.size() * sizeof(const unsigned char *);
}

// `data` must point at a tag byte. With a null `field` the value is just stepped over; texts and
// BLOBs come out as pointers into the block, not copies.
const unsigned char *ResultRows::decode(const unsigned char *data, RowFieldView *field)
{
    const unsigned tag = *data & 0x7u;
    switch (tag) {
    case tagInteger:
    case tagReal: {
        if (field) {
            if (tag == tagInteger) {
                field->type_ = RowFieldType::int_;
                std::memcpy(&field->number_.integer, data + 1, 8);
            } else {
                field->type_ = RowFieldType::double_;
                std::memcpy(&field->number_.real, data + 1, 8);
            }
        }
        return data + 9;
    }
    case tagText:
    case tagBlob: {
        std::size_t length = *data >> 3;
        ++data;
        // 31 inline means the real length follows: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        if (length == inlineLengthLimit) {
            length = 0;
            for (unsigned shift = 0;; shift += 7) {
                const unsigned char byte = *data++;
                length |= static_cast<std::size_t>(byte & 0x7f) << shift;
                if (!(byte & 0x80))
                    break;
            }
        }
        if (field) {
            field->type_ = tag == tagText ? RowFieldType::string : RowFieldType::blob;
            field->data_ = reinterpret_cast<const char *>(data);
            field->size_ = static_cast<std::int64_t>(length);
        }
        return data + length;
    }
    default:
        if (field)
            field->type_ = RowFieldType::null;
        return data + 1;
    }
}

RowFieldView QueryResultRow::fieldView(int column) const
{
    RowFieldView field;
    if (column < 0 || column >= columns_)
        return field;
    const unsigned char *data = data_;
    for (int skipped = 0; skipped < column; ++skipped)
        data = ResultRows::decode(data, nullptr);
    ResultRows::decode(data, &field);
    return field;
}

RowField QueryResultRow::field(int column) const
{
    return fieldView(column).toField();
}

std::vector<RowField> QueryResultRow::fields() const
{
    // One pass over the row; calling field() per column would start again from the first column
    // each time.
    std::vector<RowField> fields;
    fields.reserve(static_cast<std::size_t>(columns_));
    const unsigned char *data = data_;
    for (int column = 0; column < columns_; ++column) {
        RowFieldView view;
        data = ResultRows::decode(data, &view);
        fields.push_back(view.toField());
    }
    return fields;
}
