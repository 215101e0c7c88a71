#pragma once

namespace Autocomplete {

// The kind of a completion suggestion.
enum class ItemType {
    table,
    view,
    keyword,           // an SQL keyword or a CREATE template of the keyword list
    function,          // an SQLite function name
    other,             // shown like extendedStatement
    pragma,
    extendedStatement, // a ready-made statement for one table or view
};

} // namespace Autocomplete
