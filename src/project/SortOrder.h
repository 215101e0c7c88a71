#pragma once

#include <QString>

#include <optional>

class Database;

// How the database list is ordered. Stored by its case name.
enum class SortOrder { nameAsc, nameDesc };

[[nodiscard]] QString sortOrderName(SortOrder order);
[[nodiscard]] std::optional<SortOrder> sortOrderFromName(const QString &name);

// True when name `a` stands before name `b` in `order`. Names compare by
// Unicode scalar values after canonical composition: case-sensitive,
// independent of the locale; equal names give false.
[[nodiscard]] bool compare(const QString &a, const QString &b, SortOrder order);
// The same for the names of two databases' contexts.
[[nodiscard]] bool compare(const Database &a, const Database &b, SortOrder order);
