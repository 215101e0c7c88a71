#pragma once

#include <QString>

#include <optional>

// One data column of a BetterTable: its identifier (handed to the row
// factory), its header title, and its width in pixels when it is not the
// view's default.
struct BetterTableColumn
{
    QString identifier;
    QString title;
    std::optional<int> width;

    friend bool operator==(const BetterTableColumn &, const BetterTableColumn &) = default;
};
