#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Table names as the schema stores them, found by any spelling that compares
// equal to one in SQL: ASCII letters without regard to case, every other
// character exactly. Foreign keys keep the spelling of their REFERENCES
// clause, which may differ in case from the table's.
class StoredTableNames {
public:
    explicit StoredTableNames(const QStringList &tables);

    // The stored spelling of `name`: itself when a table has exactly that
    // name, else the first table (in the order given) equal to it in SQL,
    // else `name` unchanged.
    [[nodiscard]] QString stored(const QString &name) const;

    // `name` with ASCII capitals made small, as SQL compares names.
    [[nodiscard]] static QString folded(const QString &name);

private:
    QHash<QString, QString> byFolded_;
    QSet<QString> exact_;
};
