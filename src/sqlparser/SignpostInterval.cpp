/*
 * The constructor takes the start time and the destructor logs the elapsed time, so the object's
 * scope is what gets measured.
 */
#include "SignpostInterval.h"

#include "SqlParserLog.h"

#include <string>

// Both names are kept as views, so their characters must outlive the interval.
SignpostInterval::SignpostInterval(std::string_view category, std::string_view name)
    : category_(category)
    , name_(name)
    , start_(std::chrono::steady_clock::now())
{
}

SignpostInterval::~SignpostInterval()
{
    // Checked only at the end, so a sink installed during the interval still gets the message.
    if (!sqlParserDebugLogging()) {
        return;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_);
    logSqlParser(SqlParserLogLevel::debug, category_,
                 std::string(name_) + ": " + std::to_string(elapsed.count()) + " us");
}
