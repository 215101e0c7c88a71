#pragma once

#include <QString>

#include <exception>

// The text shown to the user for a failed service call: a SQLite error with
// its code and message, the service's own errors by their description.
[[nodiscard]] QString describeFailure(const std::exception_ptr &failure);
