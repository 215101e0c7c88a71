#include "GuardedFuture.h"

#include <QCoreApplication>
#include <QThread>

QObject *continuationContext()
{
    // Deliberately never deleted: a continuation queued to it must find it
    // even while the application object is going away.
    static QObject *const context = [] {
        auto *object = new QObject;
        if (const QCoreApplication *application = QCoreApplication::instance())
            object->moveToThread(application->thread());
        return object;
    }();
    return context;
}
