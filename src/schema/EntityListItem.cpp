/*
 * Lets freshly built rows take over the list data of the previous ones wherever both are equal,
 * working from the deepest children upwards, so that later a pointer comparison is enough to see
 * that nothing changed.
 */
#include "EntityListItem.h"

#include <QHash>

void EntityListItem::shareUnchanged(QList<EntityListItem> &rows, const QList<EntityListItem> &previous)
{
    // Rows mostly stand where they stood: the table by id is made only when
    // one does not.
    QHash<QString, const EntityListItem *> byId;
    const auto before = [&](qsizetype i, const QString &id) -> const EntityListItem * {
        if (i < previous.size() && previous.at(i).id == id)
            return &previous.at(i);
        if (byId.isEmpty())
            for (const EntityListItem &row : previous)
                byId.insert(row.id, &row);
        return byId.value(id);
    };
    bool same = rows.size() == previous.size();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EntityListItem &row = rows[i];
        const EntityListItem *old = before(i, row.id);
        if (old && row.children && old->children)
            shareUnchanged(*row.children, *old->children);
        // A size mismatch has already cleared `same`, so at(i) stays in range. Equal children
        // share one data pointer after the recursion above, which makes comparing pointers
        // sufficient.
        same = same && old == &previous.at(i) && row.showsSameAs(*old) &&
               row.children.has_value() == old->children.has_value() &&
               (!row.children || row.children->constData() == old->children->constData());
    }
    if (same)
        rows = previous;
}
