/*
 * Hands messages to a replaceable sink guarded by a mutex. An atomic flag mirrors whether one is
 * installed, so callers can skip building debug messages without taking the lock.
 */
#include "SqlParserLog.h"

#include <atomic>
#include <iostream>
#include <mutex>
#include <utility>

namespace {

std::mutex &sinkMutex()
{
    // Created on first use, so logging also works during static initialisation.
    static std::mutex mutex;
    return mutex;
}

SqlParserLogSink &installedSink()
{
    static SqlParserLogSink sink;
    return sink;
}

std::atomic<bool> debugEnabled{false};

} // namespace

void setSqlParserLogSink(SqlParserLogSink sink)
{
    const std::lock_guard lock(sinkMutex());
    // Must come before the move, which may leave `sink` empty.
    debugEnabled = static_cast<bool>(sink);
    installedSink() = std::move(sink);
}

bool sqlParserDebugLogging()
{
    // A relaxed read may lag behind a new sink; logSqlParser still fetches the sink under the
    // lock.
    return debugEnabled.load(std::memory_order_relaxed);
}

void logSqlParser(SqlParserLogLevel level, std::string_view category, std::string_view message)
{
    // The sink is called outside the lock, so that it may log or replace
    // itself without deadlocking.
    SqlParserLogSink sink;
    {
        const std::lock_guard lock(sinkMutex());
        sink = installedSink();
    }
    if (sink) {
        sink(level, category, message);
    } else if (level == SqlParserLogLevel::error) {
        std::cerr << category << ": " << message << std::endl;
    }
}
