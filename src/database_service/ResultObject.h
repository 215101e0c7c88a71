#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <memory>
#include <utility>

// Result objects are made on a service's worker, handed to the GUI thread and
// shared with whoever reads them; the last reference may go on any thread.
// They are deleted on the thread they belong to: directly there, otherwise
// through that thread's event loop.
struct ResultObjectDeleter {
    void operator()(QObject *object) const
    {
        if (!object)
            return;
        if (object->thread() == QThread::currentThread() || !QCoreApplication::instance())
            delete object;
        else
            object->deleteLater();
    }
};

template <class T, class... Args>
[[nodiscard]] std::shared_ptr<T> makeResultObject(Args &&...args)
{
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...), ResultObjectDeleter{});
}
