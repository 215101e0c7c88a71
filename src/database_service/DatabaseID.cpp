/*
 * Converts a DatabaseID to its upper-case text and to and from JSON.
 */
#include "DatabaseID.h"

QString DatabaseID::uuidString() const
{
    return id_.toString(QUuid::WithoutBraces).toUpper();
}

QJsonObject DatabaseID::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), uuidString()}};
}

std::optional<DatabaseID> DatabaseID::fromJson(const QJsonValue &json)
{
    const QJsonValue value = json.toObject().value(QStringLiteral("id"));
    if (!value.isString())
        return std::nullopt;
    const QUuid id = QUuid::fromString(value.toString());
    // A failed parse also gives a null UUID, so a null one is accepted only when the text really
    // spells it.
    if (id.isNull() && value.toString() != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return DatabaseID(id);
}
