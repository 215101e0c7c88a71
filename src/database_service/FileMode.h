#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// How a database file is reached. Stored in JSON by case name.
enum class FileMode {
    sandboxDocument,
    requiresSecurityScope,
};

[[nodiscard]] QString fileModeName(FileMode mode);
[[nodiscard]] QJsonValue fileModeToJson(FileMode mode);
[[nodiscard]] std::optional<FileMode> fileModeFromJson(const QJsonValue &json);
