#pragma once

#include "Notification.h"
#include "NotificationObserver.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <vector>

// The application-wide notification centre: events between modules travel
// through it by name ("SchemaMightHaveChanged", "DatabaseServiceRemoved", ...)
// with a userInfo map.
//
// Lives on the GUI thread and is used only there, except postOnMainQueue,
// which any thread may call. Delivery is synchronous, in registration order,
// to a snapshot of the observers taken when the post begins: an observer
// added during a delivery gets the next post, one removed during a delivery
// (its token destroyed, or its context object destroyed) is skipped.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const Notification &)>;

    static NotificationCenter &instance();

    // Delivers at once on the calling thread (the GUI thread).
    void post(const QString &name, const QVariantMap &userInfo = {}, const void *object = nullptr);
    // Queues the post to the GUI thread's event loop; safe from any thread,
    // also from inside a delivery (the observer then acts after the current
    // delivery and the code around it have finished).
    void postOnMainQueue(const QString &name, const QVariantMap &userInfo = {}, const void *object = nullptr);

    // Registers `handler` for `name`. The handler runs while the returned token
    // lives and `context` (which may be null) has not been destroyed.
    [[nodiscard]] NotificationObserver observe(const QString &name, QObject *context, Handler handler);

private:
    friend class NotificationObserver;
    NotificationCenter();

    struct Entry {
        std::uint64_t id = 0;
        QString name;
        QPointer<QObject> context;
        bool hasContext = false;
        Handler handler;
    };

    void removeObserver(std::uint64_t id) noexcept;
    [[nodiscard]] bool isRegistered(std::uint64_t id) const noexcept;

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
};
