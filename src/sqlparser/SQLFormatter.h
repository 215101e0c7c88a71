#pragma once

#include "SQLFormatterError.h"

#include <string>
#include <variant>

// Lays out SQL text for reading.
class SQLFormatter {
public:
    virtual ~SQLFormatter() = default;

    // The formatted text, or why there is none.
    [[nodiscard]] virtual std::variant<std::u16string, SQLFormatterError> format() = 0;
};
