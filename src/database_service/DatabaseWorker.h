#pragma once

// DatabaseWorker: the one thread of a database service that owns and touches
// its SqliteConnection. Callables are queued and run in order on that thread;
// each returns its value through a QFuture. Any thread may queue work; the
// object itself is owned by the service on the GUI thread. A job must never
// hold the last reference to the worker's owner (the worker would then be
// destroyed on its own thread).

#include "DatabaseServiceError.h"
#include "SqliteConnection.h"

#include <QFuture>
#include <QPromise>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

class DatabaseWorker {
public:
    DatabaseWorker();
    // Runs every job still queued (their futures all finish), then joins.
    ~DatabaseWorker();
    DatabaseWorker(const DatabaseWorker &) = delete;
    DatabaseWorker &operator=(const DatabaseWorker &) = delete;

    // Runs `job(connection)` on the worker. The future fails with
    // DatabaseServiceError::connectionNotAvailable when there is no
    // connection, and with whatever the job throws.
    //
    // While the job runs, `stop` (and cancelling the returned future) stops
    // the statement in progress: a progress handler checks both, and a stop
    // request interrupts the connection at once. A cancelled future drops
    // its value; callers that need the value of a stopped run use `stop`.
    template <class Job>
    auto run(Job job, std::stop_token stop = {}) -> QFuture<std::invoke_result_t<Job, SqliteConnection &>>
    {
        return runOrWithout([job = std::move(job)](SqliteConnection *connection) mutable {
            if (!connection)
                throw DatabaseServiceError::connectionNotAvailable();
            return job(*connection);
        }, std::move(stop));
    }

    // As run, but `job` is called with a null pointer when there is no
    // connection, instead of the future failing: for answers that have a
    // value of their own without one. The returned future is the job's own,
    // so cancelling it stops the statement as with run.
    template <class Job>
    auto runOrWithout(Job job, std::stop_token stop = {}) -> QFuture<std::invoke_result_t<Job, SqliteConnection *>>
    {
        using Result = std::invoke_result_t<Job, SqliteConnection *>;
        return enqueue<Result>([job = std::move(job)](std::optional<SqliteConnection> &slot) mutable -> Result {
            return job(slot ? &*slot : nullptr);
        }, std::move(stop), false, false);
    }

    // As runOrWithout, but the job waits in a queue of its own that the
    // worker serves only when no other job is waiting, and it yields to work
    // queued meanwhile: once a job of the other queue has waited for the
    // yield grace, the statement in progress is interrupted (SQLITE_INTERRUPT,
    // also inside SQLite's parse of the schema), the worker runs the waiting
    // work and then runs the yielded job again from the start, ahead of the
    // rest of this queue. The future never sees a yield.
    // So a background job must be safe to run again (it reads; it makes what
    // it has done visible only once its reads succeeded), and it lets the
    // interruption end it: a job that catches failures asks
    // currentJobYielded() and rethrows. Jobs of this queue run in order
    // among themselves; they wait as long as other work keeps arriving.
    template <class Job>
    auto runInBackground(Job job) -> QFuture<std::invoke_result_t<Job, SqliteConnection *>>
    {
        using Result = std::invoke_result_t<Job, SqliteConnection *>;
        return enqueue<Result>([job = std::move(job)](std::optional<SqliteConnection> &slot) mutable -> Result {
            return job(slot ? &*slot : nullptr);
        }, {}, false, true);
    }

    // Runs `job(slot)` on the worker with the connection slot itself: for
    // opening, replacing and closing the connection.
    template <class Job>
    auto runWithSlot(Job job) -> QFuture<std::invoke_result_t<Job, std::optional<SqliteConnection> &>>
    {
        using Result = std::invoke_result_t<Job, std::optional<SqliteConnection> &>;
        return enqueue<Result>(std::move(job), {}, true, false);
    }

    // Inside a job, on the worker: whether the job's stop has been requested
    // or its future cancelled. A cancelled future interrupts only statements
    // long enough to reach the progress handler, so a job that runs several
    // statements asks this between them.
    [[nodiscard]] bool currentJobCancelled() const;

    // How long work queued while a background job runs waits before the job
    // yields (at first 50 ms): a job about to finish (a step of a read, the
    // schema parse of a middling file) finishes instead of starting again,
    // so that background work still advances while work keeps arriving.
    void setYieldGrace(std::chrono::milliseconds grace) noexcept;

    // Inside a background job, on the worker: whether it has yielded to
    // other work, so that its statements fail with SQLITE_INTERRUPT and it
    // will run again. Such a job lets its failure go to the worker instead of
    // answering anyone with it.
    [[nodiscard]] bool currentJobYielded() const;

    // Interrupts the statement running now, if any. Any thread.
    void interrupt() noexcept;

    // From now on no statement waits for a lock (a busy wait under way ends
    // within a few milliseconds with SQLITE_BUSY), statements of queued jobs
    // are interrupted, and the one running now is interrupted. Only jobs that
    // change the connection slot (closing it) run their statements. Any
    // thread; there is no way back.
    void beginClosing() noexcept;
    [[nodiscard]] bool isClosing() const noexcept { return closing_.load(); }

    // Snapshots the worker refreshes after every job; readable from any thread.
    [[nodiscard]] bool hasConnection() const noexcept { return hasConnection_.load(); }
    [[nodiscard]] bool autocommit() const noexcept { return autocommit_.load(); }
    [[nodiscard]] bool isReadOnly() const noexcept { return readOnly_.load(); }

    [[nodiscard]] bool isWorkerThread() const noexcept { return std::this_thread::get_id() == thread_.get_id(); }

private:
    // What a job sees of a run in progress: used by the progress handler.
    struct RunState {
        std::stop_token stop;
        std::function<bool()> futureCancelled;
        bool background = false;
        // Set on the worker by the progress handler once the job yields.
        bool yielded = false;
    };

    // A queued job; returns whether it yielded and is to run again.
    using Task = std::function<bool()>;

    template <class Result, class Job>
    QFuture<Result> enqueue(Job job, std::stop_token stop, bool changesSlot, bool background)
    {
        auto promise = std::make_shared<QPromise<Result>>();
        // Started here, so that a caller waiting at once waits for the job.
        promise->start();
        QFuture<Result> future = promise->future();
        post([this, promise, job = std::move(job), stop = std::move(stop), changesSlot, background]() mutable {
            RunState state{stop, [promise] { return promise->isCanceled(); }, background};
            beginRun(state, changesSlot);
            // The state snapshots are refreshed before the caller can see the
            // outcome, so a caller that waited reads the state after the job.
            std::exception_ptr failure;
            if constexpr (std::is_void_v<Result>) {
                try {
                    job(connection_);
                } catch (...) {
                    failure = std::current_exception();
                }
                endRun();
                if (failure && runsAgain(state))
                    return true;
            } else {
                std::optional<Result> value;
                try {
                    value.emplace(job(connection_));
                } catch (...) {
                    failure = std::current_exception();
                }
                endRun();
                if (failure && runsAgain(state))
                    return true;
                if (value)
                    promise->addResult(std::move(*value));
            }
            if (failure)
                promise->setException(failure);
            promise->finish();
            return false;
        }, background);
        return future;
    }

    void post(Task task, bool background);
    void loop();
    // Whether a job that failed is to run again: it yielded and the worker
    // is not closing.
    [[nodiscard]] bool runsAgain(const RunState &state) const noexcept;
    void beginRun(RunState &state, bool changesSlot);
    void endRun();
    void publishState() noexcept;
    static int progress(void *context) noexcept;
    // Whether a busy wait on the worker gives up: the job's stop, its
    // cancelled future or the closing of the worker.
    [[nodiscard]] bool busyWaitGivenUp() const;

    std::optional<SqliteConnection> connection_;
    RunState *current_ = nullptr;
    std::optional<std::stop_callback<std::function<void()>>> stopCallback_;

    // Guards the queues and `stopping_`.
    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::deque<Task> queue_;
    std::deque<Task> backgroundQueue_;
    bool stopping_ = false;
    // Since when (steady clock, in nanoseconds) the oldest job of `queue_`
    // has waited, 0 when it is empty: read by the progress handler without
    // the lock.
    std::atomic<std::int64_t> foregroundSince_{0};
    std::atomic<std::int64_t> yieldGrace_;

    // Guards the handle that `interrupt` reaches from other threads; held
    // only while the handle is swapped or interrupted, never while SQL runs.
    mutable std::mutex handleMutex_;
    sqlite3 *interruptible_ = nullptr;

    std::atomic<bool> closing_{false};
    std::atomic<bool> hasConnection_{false};
    std::atomic<bool> autocommit_{true};
    std::atomic<bool> readOnly_{false};

    std::thread thread_;
};
