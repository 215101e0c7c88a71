#pragma once

#include "EntityType.h"

#include <QList>
#include <QString>

#include <optional>

// One row of the entity list: a group, an object or a column.
struct EntityListItem
{
    QString id;   // stable over reloads of the same schema
    QString name; // the text shown
    EntityType type;
    // Absent for a leaf; present, maybe empty, for a row that opens.
    std::optional<QList<EntityListItem>> children;
    std::optional<QString> toolTip; // only on the columns of tables
};
