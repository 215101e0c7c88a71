/*
 * Opens the database service of a given context, passing the same shared limits object to each one
 * it opens.
 */
#include "DatabaseServiceFactory.h"

#include "DefaultDatabaseService.h"

DatabaseServiceFactory::DatabaseServiceFactory(std::shared_ptr<const DatabaseServiceLimits> limits)
    : limits_(std::move(limits))
{
}

std::shared_ptr<DefaultDatabaseService> DatabaseServiceFactory::makeDatabaseService(const DatabaseContext &context) const
{
    return DefaultDatabaseService::open(context, limits_);
}
