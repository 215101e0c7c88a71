#pragma once

#include <QJsonValue>

#include <optional>

// What a run does after a failing statement. Stored as its integer (the
// application's setting "editorErrorExecutionMode").
enum class ExecuteMode {
    stopOnFirstError = 0,
    ignoreErrors = 1,
};

[[nodiscard]] QJsonValue executeModeToJson(ExecuteMode mode);
// Accepts the integers 0 and 1 only.
[[nodiscard]] std::optional<ExecuteMode> executeModeFromJson(const QJsonValue &json);
[[nodiscard]] std::optional<ExecuteMode> executeModeFromInt(int value);
