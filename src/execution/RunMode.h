#pragma once

#include <optional>

// Whether destructive statements need the user's confirmation before a run.
// Stored as its integer in the setting "editorWarnOnDestructiveStatements".
enum class RunMode {
    quiet = 0,
    alert = 1,
};

// Accepts 0 and 1 only.
[[nodiscard]] constexpr std::optional<RunMode> runModeFromInt(int value)
{
    if (value == 0)
        return RunMode::quiet;
    if (value == 1)
        return RunMode::alert;
    return std::nullopt;
}
