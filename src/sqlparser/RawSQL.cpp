/*
 * Fills in a statement's text and its range.
 */
#include "RawSQL.h"

// Relies on `text` being declared before `range`, whose initialiser reads its size.
RawSQL::RawSQL(std::string wholeText)
    : text(std::move(wholeText))
    , range{0, text.size()}
{
}

RawSQL::RawSQL(TextSlice text, Range range)
    : text(std::move(text))
    , range(range)
{
}
