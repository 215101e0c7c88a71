#pragma once

#include <QList>
#include <QPointer>

class DatabaseServiceRegistry;

// The application-wide set of the project windows' registries, held weakly,
// so that shutdown can close the services of every registry still alive.
// GUI thread.
class AppSingleton
{
public:
    static AppSingleton &instance();

    // Registries add themselves when made; a destroyed one drops out.
    void add(DatabaseServiceRegistry *registry);
    // The registries still alive.
    [[nodiscard]] QList<DatabaseServiceRegistry *> registries() const;
    // Closes every live registry; called once the application is about to
    // quit.
    void closeAllRegistries();

private:
    AppSingleton();

    mutable QList<QPointer<DatabaseServiceRegistry>> m_registries;
};
