/*
 * Turns an edit given as a range in the new text plus a length change into start, old end and new
 * end byte offsets for tree-sitter, refusing what 32 bits cannot hold.
 */
#include "TsInputEdit.h"

namespace {

// The largest UTF-16 offset whose byte offset still fits 32 bits.
constexpr std::int64_t maxUtf16Offset = 0x7fffffff;

bool representable(std::int64_t offset)
{
    return offset >= 0 && offset <= maxUtf16Offset;
}

} // namespace

std::optional<TsInputEdit> TsInputEdit::fromUtf16Edit(std::int64_t editedLocation,
                                                      std::int64_t editedLength,
                                                      std::int64_t changeInLength)
{
    const std::int64_t start = editedLocation;
    // The old length is the new length less the change. Replacing 2 units at 5 by 3 units gives
    // length 3 and change 1, so old end 7, new end 8 and bytes 10, 14 and 16.
    const std::int64_t oldEnd = start + (editedLength - changeInLength);
    const std::int64_t newEnd = oldEnd + changeInLength;
    if (!representable(start) || !representable(oldEnd) || !representable(newEnd)) {
        return std::nullopt;
    }
    TSInputEdit edit{};
    edit.start_byte = static_cast<std::uint32_t>(2 * start);
    edit.old_end_byte = static_cast<std::uint32_t>(2 * oldEnd);
    edit.new_end_byte = static_cast<std::uint32_t>(2 * newEnd);
    edit.start_point = TSPoint{0, 0};
    edit.old_end_point = TSPoint{0, 0};
    edit.new_end_point = TSPoint{0, 0};
    return TsInputEdit(edit);
}
