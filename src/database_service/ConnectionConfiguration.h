#pragma once

#include <QJsonObject>
#include <QJsonValue>

#include <cstdint>
#include <optional>

// Per-connection options, applied when the service opens its connection
// and, for gatherStatistics with analysisLimit, when it closes it. The
// defaults are those of a new connection. JSON keys are the member names;
// a stored object without "trustedSchema" reads as false, one without
// "enableDefensiveMode" as true; every other key is required.
struct ConnectionConfiguration {
    bool connectionIsReadOnly = false;
    bool enableForeignKeys = true;
    bool trustedSchema = false;
    bool gatherStatistics = true;
    std::int64_t analysisLimit = 1000;
    bool enableDefensiveMode = true;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<ConnectionConfiguration> fromJson(const QJsonValue &json);

    friend bool operator==(const ConnectionConfiguration &, const ConnectionConfiguration &) = default;
};
