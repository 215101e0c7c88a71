#pragma once

#include <QString>

#include <optional>

// The stored definition of one schema object, as "sqlite_master" holds it.
struct ObjectDefinition {
    std::optional<QString> sql; // absent when there is no such object or no stored SQL
    QString name;
    QString type; // "table", "index", "trigger", "view"; empty when there is no such object

    friend bool operator==(const ObjectDefinition &, const ObjectDefinition &) = default;
};
