#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// One column of a table as "PRAGMA table_xinfo" and "PRAGMA foreign_key_list"
// describe it.
struct ColumnInfo {
    // SQLite's type affinities; the raw values are the names.
    enum class Affinity { NUMERIC, INTEGER, REAL, TEXT, BLOB };

    // One foreign-key column pair of this column.
    struct ForeignKey {
        QString table;      // the referenced table
        QString fromColumn; // the column holding the key
        QString toColumn;   // the referenced column
        std::optional<QString> onUpdate; // the actions as SQLite reports them
        std::optional<QString> onDelete;

        friend bool operator==(const ForeignKey &, const ForeignKey &) = default;
    };

    qint64 cid = 0;
    QString name;
    Affinity typeAffinity = Affinity::BLOB;
    std::optional<QString> declaredType; // absent when declared without a type
    bool isNotNull = false;
    std::optional<QString> defaultValue; // the default expression's text
    bool isPartofPrimaryKeyConstraint = false;
    // 0 an ordinary column, 1 hidden (virtual tables), 2 generated virtual,
    // 3 generated stored.
    int hidden = 0;
    std::optional<ForeignKey> references;

    // Columns are identified by name within their table.
    [[nodiscard]] const QString &id() const { return name; }

    // The affinity SQLite gives a column declared with `declaredType` (an
    // empty or absent type gives BLOB).
    [[nodiscard]] static Affinity affinityForDeclaredType(const QString &declaredType);
    // "NUMERIC", "INTEGER", "REAL", "TEXT" or "BLOB".
    [[nodiscard]] static QString affinityName(Affinity affinity);

    friend bool operator==(const ColumnInfo &, const ColumnInfo &) = default;
};
