#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>

#include <functional>

// Runs the event loop of the tests' shared QCoreApplication (made in
// TestApplication.cpp) until `done` holds or `timeoutMs` pass; answers `done`.
inline bool processEventsUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Waits, with a bound, for a future to finish; answers whether it did.
template <class T>
bool waitFor(const QFuture<T> &future, int timeoutMs = 10000)
{
    return processEventsUntil([&future] { return future.isFinished(); }, timeoutMs);
}
