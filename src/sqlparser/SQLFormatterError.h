#pragma once

#include <string>

// A failure of a SQL formatter; its callers then show the unformatted text.
struct SQLFormatterError {
    std::string message;
};
