#pragma once

#include <chrono>

// Facts about a whole run.
struct QueryMetadata {
    // Monotonic time of the run.
    std::chrono::nanoseconds duration{0};
};
