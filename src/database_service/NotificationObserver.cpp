/*
 * Each registration id sits in one token at a time: moves leave 0 behind, and the token holding it
 * gives it back to the centre.
 */
#include "NotificationObserver.h"

#include "NotificationCenter.h"

#include <utility>

NotificationObserver::~NotificationObserver()
{
    reset();
}

NotificationObserver::NotificationObserver(NotificationObserver &&other) noexcept
    : id_(std::exchange(other.id_, 0))
{
}

NotificationObserver &NotificationObserver::operator=(NotificationObserver &&other) noexcept
{
    if (this != &other) {
        // Without this, the old id would be overwritten and its observer left registered.
        reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void NotificationObserver::reset() noexcept
{
    if (const auto id = std::exchange(id_, 0); id != 0)
        NotificationCenter::instance().removeObserver(id);
}
