#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <optional>

// An edit of a UTF-16 text in the terms tree-sitter wants: byte offsets that
// are twice the UTF-16 offsets. Rows and columns are never tracked: every point
// is row 0, column 0, and nothing reads the points of our trees.
class TsInputEdit {
public:
    // Builds the edit from the editor's terms: `editedLocation` and
    // `editedLength` are the edited range in the new text, `changeInLength` the
    // change of the text's length (negative for a deletion), all in UTF-16
    // units. Returns nothing when the edit cannot be expressed: a negative start,
    // old end or new end, or an offset whose byte value does not fit 32 bits.
    [[nodiscard]] static std::optional<TsInputEdit> fromUtf16Edit(std::int64_t editedLocation,
                                                                  std::int64_t editedLength,
                                                                  std::int64_t changeInLength);

    [[nodiscard]] std::uint32_t startByte() const { return edit_.start_byte; }
    [[nodiscard]] std::uint32_t oldEndByte() const { return edit_.old_end_byte; }
    [[nodiscard]] std::uint32_t newEndByte() const { return edit_.new_end_byte; }

    [[nodiscard]] const TSInputEdit &raw() const { return edit_; }

private:
    explicit TsInputEdit(const TSInputEdit &edit)
        : edit_(edit)
    {
    }

    TSInputEdit edit_;
};
