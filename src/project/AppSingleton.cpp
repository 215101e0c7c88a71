/*
 * Keeps one process-wide list of weak registry pointers. Entries of destroyed registries turn null
 * and are purged on the next add() or registries() call.
 */
#include "AppSingleton.h"

#include "AppLogging.h"
#include "DatabaseServiceRegistry.h"

AppSingleton::AppSingleton()
{
    qCDebug(commonLog) << "AppSingleton#init";
}

AppSingleton &AppSingleton::instance()
{
    static AppSingleton singleton;
    return singleton;
}

void AppSingleton::add(DatabaseServiceRegistry *registry)
{
    m_registries.removeIf([](const auto &entry) { return entry.isNull(); });
    m_registries.append(registry);
}

QList<DatabaseServiceRegistry *> AppSingleton::registries() const
{
    m_registries.removeIf([](const auto &entry) { return entry.isNull(); });
    QList<DatabaseServiceRegistry *> live;
    for (const auto &entry : m_registries)
        live.append(entry.data());
    return live;
}

void AppSingleton::closeAllRegistries()
{
    // The loop walks a separate list returned by registries(), so a registry added during close()
    // does not disturb it.
    for (DatabaseServiceRegistry *registry : registries())
        registry->close();
}
