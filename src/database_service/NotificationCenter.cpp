/*
 * Delivers named notifications to handlers kept in one list, in the order they registered.
 * observe() adds an entry and returns a token holding its id, which removeObserver() takes to drop
 * it. post() runs matching handlers before it returns, while postOnMainQueue() queues that same
 * call for the GUI thread.
 */
#include "NotificationCenter.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

NotificationCenter::NotificationCenter() = default;

NotificationCenter &NotificationCenter::instance()
{
    // Never destroyed: tokens may unregister during static destruction.
    static auto *centre = new NotificationCenter;
    return *centre;
}

void NotificationCenter::post(const QString &name, const QVariantMap &userInfo, const void *object)
{
    const Notification notification{name, userInfo, object};
    // Handlers are copied out first, since one that adds or removes observers changes entries_
    // during delivery.
    std::vector<std::pair<std::uint64_t, Handler>> snapshot;
    for (const Entry &entry : entries_) {
        if (entry.name == name)
            snapshot.emplace_back(entry.id, entry.handler);
    }
    for (const auto &[id, handler] : snapshot) {
        // An observer removed by an earlier handler is skipped; one added during delivery waits
        // for the next post.
        if (isRegistered(id))
            handler(notification);
    }
}

void NotificationCenter::postOnMainQueue(const QString &name, const QVariantMap &userInfo, const void *object)
{
    // The application object lives on the GUI thread whatever thread made the
    // centre, so it is the target of the queued call.
    QObject *target = QCoreApplication::instance();
    // Without an application object the notification is dropped.
    if (!target)
        return;
    QMetaObject::invokeMethod(
        target, [this, name, userInfo, object] { post(name, userInfo, object); }, Qt::QueuedConnection);
}

NotificationObserver NotificationCenter::observe(const QString &name, QObject *context, Handler handler)
{
    const std::uint64_t id = nextId_++;
    entries_.push_back(Entry{id, name, QPointer<QObject>(context), context != nullptr, std::move(handler)});
    if (context) {
        connect(context, &QObject::destroyed, this, [this, id] { removeObserver(id); });
    }
    return NotificationObserver(id);
}

void NotificationCenter::removeObserver(std::uint64_t id) noexcept
{
    std::erase_if(entries_, [id](const Entry &entry) { return entry.id == id; });
}

bool NotificationCenter::isRegistered(std::uint64_t id) const noexcept
{
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry &entry) {
        // A null context alone is ambiguous: hasContext separates an observer registered without
        // one from one whose context died.
        return entry.id == id && (!entry.hasContext || !entry.context.isNull());
    });
}
