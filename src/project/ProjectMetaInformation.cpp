/*
 * Converts the identity record to and from JSON, with the id as upper-case text without braces.
 */
#include "ProjectMetaInformation.h"

#include "FileFormatError.h"

QJsonObject ProjectMetaInformation::toJson() const
{
    return {{QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()}, {QStringLiteral("name"), name}};
}

ProjectMetaInformation ProjectMetaInformation::fromJson(const QJsonObject &object)
{
    const QJsonValue id = object.value(QLatin1String("id"));
    const QJsonValue name = object.value(QLatin1String("name"));
    // A value of another type gives an empty string here and so a null UUID; an all-zero id is
    // refused too. An empty name passes.
    const QUuid uuid = QUuid::fromString(id.toString());
    if (!id.isString() || uuid.isNull())
        throw FileFormatError::corrupt(QStringLiteral("project.json has no valid \"id\""));
    if (!name.isString())
        throw FileFormatError::corrupt(QStringLiteral("project.json has no valid \"name\""));
    return {uuid, name.toString()};
}
