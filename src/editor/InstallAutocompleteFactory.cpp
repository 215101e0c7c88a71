/*
 * Registers a factory that builds a new AutocompleteDataSource from the given metadata service on
 * each call.
 */
#include "InstallAutocompleteFactory.h"

#include "AutocompleteDataSource.h"
#include "project/DatabaseServiceRegistry.h"

void installAutocompleteFactory()
{
    DatabaseServiceRegistry::setDefaultAutocompleteFactory([](const std::shared_ptr<DatabaseMetadataService> &metadata) {
        return std::make_shared<AutocompleteDataSource>(metadata);
    });
}
