/*
 * Replaces the shared selection before signalling, so slots read the new one.
 */
#include "CurrentDatabase.h"

void CurrentDatabase::setActiveDatabase(std::shared_ptr<Database> database)
{
    m_activeDatabase = std::move(database);
    emit activeDatabaseChanged();
}
