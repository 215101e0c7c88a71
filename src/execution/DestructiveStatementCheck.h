#pragma once

#include <QString>

#include <optional>

// Whether a SQL text holds a statement the user should confirm before it runs.
class DestructiveStatementCheck {
public:
    enum class Finding {
        schemaChange, // some statement changes the schema (checked first)
        dataDeletion, // no schema change, but some statement deletes rows
    };

    // Splits `sql` with a new statement parser. A schema change anywhere wins
    // over a deletion; every DELETE form counts as a deletion, the RETURNING
    // ones included (they delete rows just the same). Nothing when the text
    // holds neither, or cannot be split (the run then reports that).
    [[nodiscard]] static std::optional<Finding> check(const QString &sql);
};
