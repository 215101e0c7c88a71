#pragma once

#include <atomic>
#include <functional>
#include <mutex>

// Test helper: an SQLite VFS, made the process's default, that passes every
// call to the one it replaces and counts the page reads of main database
// files. Armed, it runs an action once, on the reading thread, at a given
// read: a way to act while a statement is part way through its pages (the
// action must not use the connection that reads).
class ReadTripwire {
public:
    // Registers the VFS on first use.
    static ReadTripwire &instance();

    // Runs `action` at the `reads`-th page read from now (1 = the next).
    void arm(int reads, std::function<void()> action);
    void disarm();
    // Page reads of main database files since the VFS was registered.
    [[nodiscard]] int reads() const noexcept { return reads_.load(); }

    // Called by the VFS for every page read.
    void read();

private:
    ReadTripwire();

    std::atomic<int> reads_{0};
    std::mutex mutex_;
    int trippedAt_ = 0; // 0 when disarmed
    std::function<void()> action_;
};
