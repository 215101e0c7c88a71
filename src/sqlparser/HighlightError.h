#pragma once

#include <string>

// A failure of the highlighter, reported to its caller as a value.
struct HighlightError {
    std::string message;
};
