#pragma once

#include "DatabaseServiceLimits.h"

#include <memory>

class DatabaseContext;
class DefaultDatabaseService;

// Makes the database service of a context with the application's limits.
// Used on the GUI thread.
class DatabaseServiceFactory {
public:
    explicit DatabaseServiceFactory(std::shared_ptr<const DatabaseServiceLimits> limits);

    // Throws DatabaseServiceError::databaseNotAccessible when the file cannot
    // be opened (a moved or deleted file is never created).
    [[nodiscard]] std::shared_ptr<DefaultDatabaseService> makeDatabaseService(const DatabaseContext &context) const;

private:
    std::shared_ptr<const DatabaseServiceLimits> limits_;
};
