#pragma once

#include "AutocompleteItemType.h"

#include <QString>

namespace Autocomplete {

// One candidate of the completion vocabulary: its text and its kind.
struct Suggestion
{
    QString text;
    ItemType type = ItemType::other;

    friend bool operator==(const Suggestion &, const Suggestion &) = default;
};

} // namespace Autocomplete
