#pragma once

#include "HighlightError.h"
#include "TextStorage.h"
#include "Utf16Range.h"

#include <cstdint>
#include <optional>
#include <string_view>

// How the editor drives highlighting: report every change of the text to
// updateTree, then ask applyHighlightsForChanges to colour a range. Both
// answer nothing on success and an error otherwise.
class SQLHighlights {
public:
    virtual ~SQLHighlights() = default;

    // `editedLocation` and `editedLength` are the edited range in the new text,
    // `changeInLength` the change of the text's length (negative for a
    // deletion), all in UTF-16 units; `text` is the whole new text.
    virtual std::optional<HighlightError> updateTree(std::int64_t editedLocation, std::int64_t editedLength,
                                                     std::int64_t changeInLength, std::u16string_view text) = 0;

    // Colours `range` of `storage` (the whole text when no range is given).
    // `storage` holds the text last given to updateTree.
    virtual std::optional<HighlightError> applyHighlightsForChanges(TextStorage &storage,
                                                                    std::optional<Utf16Range> range) = 0;
};
