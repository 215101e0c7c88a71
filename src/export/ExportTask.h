#pragma once

#include <functional>
#include <stop_token>

// What a writer asks of the task it runs on: whether the task was cancelled
// (tested before every row) and a chance to let other work run (taken once
// every thousand rows).
class ExportTask
{
public:
    // Never cancelled; yields the thread.
    ExportTask() = default;
    // Cancelled once `stop` is; `yield`, when given, replaces the yield of
    // the thread.
    explicit ExportTask(std::stop_token stop, std::function<void()> yield = {});

    [[nodiscard]] bool isCancelled() const noexcept { return m_stop.stop_requested(); }
    void yield() const;

private:
    std::stop_token m_stop;
    std::function<void()> m_yield;
};
