#pragma once

#include <QtGlobal>

// One selected range of an editor text, in UTF-16 code units (the unit the
// text view and the stored archive use).
struct TextRange
{
    quint64 location = 0;
    quint64 length = 0;

    friend bool operator==(const TextRange &, const TextRange &) = default;
};
