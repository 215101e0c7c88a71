#pragma once

#include <QHashFunctions>
#include <QString>

// One column pair of a foreign key, seen from the referenced table: the
// "from" side is the referenced table, the "to" side the table holding the key.
struct ReferenceNode {
    QString toTableName;
    QString fromTableName;
    QString toColumnName;
    QString fromColumnName;

    // The four names joined without separator, in field order.
    [[nodiscard]] QString id() const { return toTableName + fromTableName + toColumnName + fromColumnName; }

    friend bool operator==(const ReferenceNode &, const ReferenceNode &) = default;
    friend size_t qHash(const ReferenceNode &node, size_t seed = 0)
    {
        return qHashMulti(seed, node.toTableName, node.fromTableName, node.toColumnName, node.fromColumnName);
    }
};
