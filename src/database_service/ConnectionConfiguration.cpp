/*
 * Writes the connection options to a flat JSON object and reads them back strictly. Reading
 * collects all values first and builds a configuration only when they all pass, so a caller gets a
 * complete one or none.
 */
#include "ConnectionConfiguration.h"

#include <cmath>

QJsonObject ConnectionConfiguration::toJson() const
{
    // The cast picks QJsonValue's qint64 constructor; where std::int64_t is a different type of
    // the same width, the bare member would be ambiguous.
    return QJsonObject{
        {QStringLiteral("connectionIsReadOnly"), connectionIsReadOnly},
        {QStringLiteral("enableForeignKeys"), enableForeignKeys},
        {QStringLiteral("trustedSchema"), trustedSchema},
        {QStringLiteral("gatherStatistics"), gatherStatistics},
        {QStringLiteral("analysisLimit"), static_cast<qint64>(analysisLimit)},
        {QStringLiteral("enableDefensiveMode"), enableDefensiveMode},
    };
}

std::optional<ConnectionConfiguration> ConnectionConfiguration::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    // `missing` is the answer for an absent key, so passing nullopt makes the key required. A key
    // that is present with another type, JSON null included, fails even where a default exists.
    const auto readBool = [&object](const char *key, std::optional<bool> missing) -> std::optional<bool> {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            return missing;
        if (!value.isBool())
            return std::nullopt;
        return value.toBool();
    };
    const auto readOnly = readBool("connectionIsReadOnly", std::nullopt);
    const auto foreignKeys = readBool("enableForeignKeys", std::nullopt);
    const auto trusted = readBool("trustedSchema", false);
    const auto statistics = readBool("gatherStatistics", std::nullopt);
    const auto defensive = readBool("enableDefensiveMode", true);
    const QJsonValue limit = object.value(QStringLiteral("analysisLimit"));
    if (!readOnly || !foreignKeys || !trusted || !statistics || !defensive || !limit.isDouble())
        return std::nullopt;
    const double limitNumber = limit.toDouble();
    // JSON numbers arrive as doubles. 1000 passes and 1000.5 does not; the bound lies below 2^53,
    // where doubles still hold whole numbers exactly, and keeps the later cast to 64 bits in
    // range.
    if (limitNumber != std::floor(limitNumber) || std::abs(limitNumber) > 9.0e15)
        return std::nullopt;
    ConnectionConfiguration configuration;
    configuration.connectionIsReadOnly = *readOnly;
    configuration.enableForeignKeys = *foreignKeys;
    configuration.trustedSchema = *trusted;
    configuration.gatherStatistics = *statistics;
    configuration.analysisLimit = static_cast<std::int64_t>(limitNumber);
    configuration.enableDefensiveMode = *defensive;
    return configuration;
}
