#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

// The identity record of a project package ("project.json"). The name is the
// window's title; an untitled project has the empty name.
struct ProjectMetaInformation
{
    QUuid id = QUuid::createUuid();
    QString name;

    [[nodiscard]] QJsonObject toJson() const;
    // Throws FileFormatError when "id" or "name" is missing or mistyped.
    [[nodiscard]] static ProjectMetaInformation fromJson(const QJsonObject &object);

    friend bool operator==(const ProjectMetaInformation &, const ProjectMetaInformation &) = default;
};
