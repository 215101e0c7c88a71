#pragma once

#include <cstdint>

// The registration token that NotificationCenter::observe hands back. Move-only;
// destroying (or resetting) it unregisters the observer, so a handler never
// runs after its token has gone. Must be destroyed on the GUI thread.
class NotificationObserver {
public:
    NotificationObserver() noexcept = default;
    ~NotificationObserver();
    NotificationObserver(NotificationObserver &&other) noexcept;
    NotificationObserver &operator=(NotificationObserver &&other) noexcept;
    NotificationObserver(const NotificationObserver &) = delete;
    NotificationObserver &operator=(const NotificationObserver &) = delete;

    // Unregisters now; afterwards the token is empty.
    void reset() noexcept;
    [[nodiscard]] bool isActive() const noexcept { return id_ != 0; }

private:
    friend class NotificationCenter;
    explicit NotificationObserver(std::uint64_t id) noexcept : id_(id) {}

    std::uint64_t id_ = 0;
};
