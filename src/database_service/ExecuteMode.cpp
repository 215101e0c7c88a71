/*
 * Converts the error mode to and from its stored integer; reading gives nullopt for an unknown
 * value.
 */
#include "ExecuteMode.h"

#include <cmath>

QJsonValue executeModeToJson(ExecuteMode mode)
{
    return static_cast<int>(mode);
}

std::optional<ExecuteMode> executeModeFromInt(int value)
{
    switch (value) {
    case 0:
        return ExecuteMode::stopOnFirstError;
    case 1:
        return ExecuteMode::ignoreErrors;
    default:
        return std::nullopt;
    }
}

std::optional<ExecuteMode> executeModeFromJson(const QJsonValue &json)
{
    if (!json.isDouble())
        return std::nullopt;
    const double number = json.toDouble();
    // A fraction such as 0.5 is refused here, because the cast below would cut it to 0.
    if (number != std::floor(number))
        return std::nullopt;
    return executeModeFromInt(static_cast<int>(number));
}
