#pragma once

#include <QString>

#include <optional>

// The kind of a table as "PRAGMA table_list" reports it.
enum class TableType { table, view, shadow, virtual_ };

// The case name ("table", "view", "shadow", "virtual").
[[nodiscard]] QString tableTypeName(TableType type);
// The case of a table_list "type" text; absent for any other text.
[[nodiscard]] std::optional<TableType> tableTypeFromName(const QString &name);
