/*
 * Runs database jobs one at a time on a thread of its own, taking background jobs only when no
 * foreground job waits. beginRun ties a job to its stop token and to SQLite's progress handler,
 * and endRun undoes this and publishes the connection's state for other threads. A long background
 * statement is broken off once foreground work has waited out the grace period, and its job is
 * queued again. handleMutex_ guards the handle that other threads may interrupt, queueMutex_ the
 * two queues.
 */
#include "DatabaseWorker.h"

#include <sqlite3.h>

namespace {
// Virtual machine instructions between two checks of the stop request.
constexpr int progressInterval = 1000;
constexpr std::chrono::milliseconds defaultYieldGrace{50};

std::int64_t steadyNow() noexcept
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

DatabaseWorker::DatabaseWorker()
    : yieldGrace_(std::chrono::nanoseconds(defaultYieldGrace).count())
    , thread_([this] { loop(); })
{
}

void DatabaseWorker::setYieldGrace(std::chrono::milliseconds grace) noexcept
{
    yieldGrace_.store(std::chrono::nanoseconds(grace).count());
}

// Jobs still queued are run before the thread ends, since loop returns only when both queues are
// empty. The connection is released last, when no job can use it and interrupt no longer sees its
// handle.
DatabaseWorker::~DatabaseWorker()
{
    {
        const std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queueChanged_.notify_all();
    thread_.join();
    {
        const std::lock_guard lock(handleMutex_);
        interruptible_ = nullptr;
    }
    connection_.reset();
}

void DatabaseWorker::post(Task task, bool background)
{
    {
        const std::lock_guard lock(queueMutex_);
        // Stamped only when the queue was empty, so later posts do not shorten the wait measured
        // for the oldest job.
        if (!background && queue_.empty())
            foregroundSince_.store(steadyNow());
        (background ? backgroundQueue_ : queue_).push_back(std::move(task));
    }
    queueChanged_.notify_one();
}

void DatabaseWorker::loop()
{
    for (;;) {
        Task task;
        bool background = false;
        {
            std::unique_lock lock(queueMutex_);
            queueChanged_.wait(lock, [this] { return stopping_ || !queue_.empty() || !backgroundQueue_.empty(); });
            // Also true when both queues are empty, which after the wait can only mean stopping;
            // the empty check below then ends the thread.
            background = queue_.empty();
            std::deque<Task> &next = background ? backgroundQueue_ : queue_;
            if (next.empty())
                return;
            task = std::move(next.front());
            next.pop_front();
            // The jobs left have waited since this one at most.
            if (queue_.empty())
                foregroundSince_.store(0);
        }
        // Runs without the lock, so that other threads can post meanwhile. A foreground job's
        // result is ignored: only background jobs are queued again.
        if (task() && background) {
            // Yielded: first of its queue again, after the work it let in.
            const std::lock_guard lock(queueMutex_);
            backgroundQueue_.push_front(std::move(task));
        }
    }
}

// Once closing has begun, a yielded job is not repeated, so it cannot hold up the shutdown.
bool DatabaseWorker::runsAgain(const RunState &state) const noexcept
{
    return state.yielded && !closing_.load();
}

void DatabaseWorker::beginRun(RunState &state, bool changesSlot)
{
    current_ = &state;
    if (connection_)
        connection_->setBusyStop([this] { return busyWaitGivenUp(); });
    // endRun makes the handle interruptible again through publishState.
    if (changesSlot) {
        // The job may close the handle: nothing may interrupt it meanwhile.
        const std::lock_guard lock(handleMutex_);
        interruptible_ = nullptr;
        return;
    }
    if (connection_ && connection_->raw()) {
        sqlite3_progress_handler(connection_->raw(), progressInterval, &DatabaseWorker::progress, this);
        // The callback runs on the thread that requests the stop, and it cuts in without waiting
        // for the next progress check.
        if (state.stop.stop_possible())
            stopCallback_.emplace(state.stop, std::function<void()>([this] { interrupt(); }));
    }
}

void DatabaseWorker::endRun()
{
    // Destroying the callback waits for one that is running on another thread,
    // so the handle is still valid while it interrupts.
    stopCallback_.reset();
    if (connection_ && connection_->raw())
        sqlite3_progress_handler(connection_->raw(), 0, nullptr, nullptr);
    current_ = nullptr;
    publishState();
}

// Copies the connection's state into atomics, so that other threads can read it without touching
// the connection. Without a handle it reports autocommit on and not read-only.
void DatabaseWorker::publishState() noexcept
{
    sqlite3 *handle = connection_ ? connection_->raw() : nullptr;
    {
        const std::lock_guard lock(handleMutex_);
        interruptible_ = handle;
    }
    hasConnection_.store(handle != nullptr);
    autocommit_.store(handle ? sqlite3_get_autocommit(handle) != 0 : true);
    readOnly_.store(handle ? sqlite3_db_readonly(handle, "main") == 1 : false);
}

void DatabaseWorker::interrupt() noexcept
{
    // Held during the call as well, so the handle cannot be withdrawn and closed while it is being
    // interrupted.
    const std::lock_guard lock(handleMutex_);
    if (interruptible_)
        sqlite3_interrupt(interruptible_);
}

void DatabaseWorker::beginClosing() noexcept
{
    // Set before the interrupt, so that a statement started just after it is still stopped by the
    // progress handler.
    closing_.store(true);
    interrupt();
}

bool DatabaseWorker::busyWaitGivenUp() const
{
    if (closing_.load())
        return true;
    const RunState *state = current_;
    if (!state)
        return false;
    return state->stop.stop_requested() || (state->futureCancelled && state->futureCancelled());
}

bool DatabaseWorker::currentJobCancelled() const
{
    const RunState *state = current_;
    // Answers only for the job on the worker's own thread; a caller on another thread gets false.
    if (!state || !isWorkerThread())
        return false;
    return state->stop.stop_requested() || (state->futureCancelled && state->futureCancelled());
}

bool DatabaseWorker::currentJobYielded() const
{
    const RunState *state = current_;
    return state && isWorkerThread() && state->yielded;
}

// SQLite calls this during a statement on the worker thread; a non-zero result makes that
// statement fail as interrupted.
int DatabaseWorker::progress(void *context) noexcept
{
    auto *worker = static_cast<DatabaseWorker *>(context);
    if (worker->closing_.load())
        return 1;
    RunState *state = worker->current_;
    if (!state)
        return 0;
    if (state->stop.stop_requested())
        return 1;
    if (state->background) {
        const std::int64_t since = worker->foregroundSince_.load();
        // Zero means that no foreground job waits. With the default grace of 50 ms, a job queued
        // 60 ms ago makes this one yield, while one queued 20 ms ago does not yet.
        if (!state->yielded && since != 0 && steadyNow() - since >= worker->yieldGrace_.load())
            state->yielded = true;
        // Every statement the job runs from now on fails too: it ends.
        if (state->yielded)
            return 1;
    }
    return state->futureCancelled && state->futureCancelled() ? 1 : 0;
}
