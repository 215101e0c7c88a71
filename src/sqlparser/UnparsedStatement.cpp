/*
 * Formats a failed statement as one line: its SQL text, half-open range and error message.
 */
#include "UnparsedStatement.h"

std::string UnparsedStatement::description() const
{
    const RawSQL &raw = rawSQL();
    return "UnparsedStatement for 'RawSQL(text: \"" + raw.sql() + "\", range: " + std::to_string(raw.range.lower) + "..<"
        + std::to_string(raw.range.upper) + ")', error: " + error().message();
}
