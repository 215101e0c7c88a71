#pragma once

#include "DatabaseServiceError.h"
#include "SqliteError.h"

#include <QString>

#include <variant>

// The error of one statement result or of a whole run: a failure SQLite
// reported, or one of the service's own.
class ResultError {
public:
    ResultError(SqliteError error) : error_(std::move(error)) {}
    ResultError(DatabaseServiceError error) : error_(std::move(error)) {}

    // The text shown to the user.
    [[nodiscard]] QString localizedDescription() const;
    [[nodiscard]] const SqliteError *sqliteError() const noexcept { return std::get_if<SqliteError>(&error_); }
    [[nodiscard]] const DatabaseServiceError *serviceError() const noexcept
    {
        return std::get_if<DatabaseServiceError>(&error_);
    }

private:
    std::variant<SqliteError, DatabaseServiceError> error_;
};
