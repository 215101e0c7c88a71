#pragma once

#include "database_service/ColumnInfo.h"
#include "database_service/TableType.h"

#include <optional>

// What a row of the entity list stands for; decides its symbol and actions.
struct EntityType
{
    enum class Kind {
        table,                      // tableType holds the table's kind
        columnIsForeignKey,         // reference holds the column's reference
        columnPrimaryAndForeignKey, // reference holds the column's reference
        main,                       // a group row
        index,
        trigger,
        view,
        column,               // a plain table column, and every column of an index
        columnPrimaryKeyPart, // part of the primary key, referencing nothing
    };

    Kind kind = Kind::main;
    TableType tableType = TableType::table;
    std::optional<ColumnInfo::ForeignKey> reference;

    [[nodiscard]] static EntityType of(Kind kind) { return {kind, TableType::table, {}}; }
    [[nodiscard]] static EntityType table(TableType type) { return {Kind::table, type, {}}; }

    friend bool operator==(const EntityType &, const EntityType &) = default;
};
