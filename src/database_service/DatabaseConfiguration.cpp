/*
 * Stores the journal mode as a one-key object; a value that journalModeFromJson does not accept
 * makes the whole configuration absent.
 */
#include "DatabaseConfiguration.h"

QJsonObject DatabaseConfiguration::toJson() const
{
    return QJsonObject{{QStringLiteral("journalMode"), journalModeToJson(journalMode)}};
}

std::optional<DatabaseConfiguration> DatabaseConfiguration::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const auto mode = journalModeFromJson(json.toObject().value(QStringLiteral("journalMode")));
    if (!mode)
        return std::nullopt;
    return DatabaseConfiguration{*mode};
}
