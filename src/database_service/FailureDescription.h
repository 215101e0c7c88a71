#pragma once

#include <QString>

#include <exception>
#include <functional>

class SqliteError;

// The text shown to the user for a failed service call: a SQLite error as
// `sqliteText` words it (by default its description, with the SQL), the
// service's own errors by their description, any other exception by its
// what(), and "unknown error" for anything else.
[[nodiscard]] QString describeFailure(const std::exception_ptr &failure,
                                      const std::function<QString(const SqliteError &)> &sqliteText = {});
