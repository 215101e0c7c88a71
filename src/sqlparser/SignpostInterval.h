#pragma once

#include <chrono>
#include <string_view>

// A named interval for profiling: from construction to destruction, reported
// as a debug message ("<name>: <n> us") to the sqlparser log when debug
// logging is on. Costs one clock read when it is off.
class SignpostInterval {
public:
    SignpostInterval(std::string_view category, std::string_view name);
    ~SignpostInterval();
    SignpostInterval(const SignpostInterval &) = delete;
    SignpostInterval &operator=(const SignpostInterval &) = delete;

private:
    std::string_view category_;
    std::string_view name_;
    std::chrono::steady_clock::time_point start_;
};
