#pragma once

#include "DatabaseID.h"
#include "DatabaseServiceError.h"

#include <variant>

// What a database service and its metadata service share.
class DatabaseServiceCommon {
public:
    virtual ~DatabaseServiceCommon() = default;

    // The database behind the service.
    [[nodiscard]] virtual DatabaseID id() const = 0;
    // True when the connection's main database is read-only, or the reason
    // it cannot be told. Never throws; answers without waiting.
    [[nodiscard]] virtual std::variant<bool, DatabaseServiceError> isReadOnly() const = 0;
};
