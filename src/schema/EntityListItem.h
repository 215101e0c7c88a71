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

    // Whether `other` is the same row showing the same, children aside.
    [[nodiscard]] bool showsSameAs(const EntityListItem &other) const
    {
        return id == other.id && name == other.name && toolTip == other.toolTip && type == other.type;
    }

    // Makes every list of children in `rows` that equals, all the way down,
    // the one of the row of the same id in `previous` (under the same
    // parent) share that one's data, and `rows` itself share `previous`'s
    // when they are equal. A model holding `previous` then tells the rows
    // left alone by their data alone, without comparing them. Pure; any
    // thread, as neither list is changed meanwhile.
    static void shareUnchanged(QList<EntityListItem> &rows, const QList<EntityListItem> &previous);
};
