#pragma once

#include <QString>

// The kind of a schema object, and of a chart slice that stands for one.
enum class ObjectType { table, index, trigger, view };

// The raw value: "table", "index", "trigger" or "view".
[[nodiscard]] inline QString objectTypeName(ObjectType type)
{
    switch (type) {
    case ObjectType::table:
        return QStringLiteral("table");
    case ObjectType::index:
        return QStringLiteral("index");
    case ObjectType::trigger:
        return QStringLiteral("trigger");
    case ObjectType::view:
        return QStringLiteral("view");
    }
    return {};
}
