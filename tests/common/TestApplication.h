#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

// The application object every test program needs once, and the event-loop
// helpers of tests whose work comes back through the loop.
namespace test_support {

// Makes the one `Application` (QCoreApplication, QGuiApplication or
// QApplication) of the program, named `name`, unless there is one already.
// Standard paths go to the test locations, never the user's.
template<typename Application>
inline void ensureApplication(const char *name)
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(name), nullptr};
    QStandardPaths::setTestModeEnabled(true);
    auto *application = new Application(argc, argv);
    if constexpr (requires { application->setQuitOnLastWindowClosed(false); })
        application->setQuitOnLastWindowClosed(false);
}

// Runs queued events (queued notifications, deferred deletes, timers due
// now) until none are left.
inline void drainEvents()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Runs the event loop until `done` holds or five seconds have passed.
inline bool waitFor(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) {
        // A short turn of a real loop: it sleeps until an event comes, where
        // processEvents alone returns at once when none is pending.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

} // namespace test_support
