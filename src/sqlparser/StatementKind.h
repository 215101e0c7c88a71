#pragma once

#include <cstdint>
#include <string_view>

// The exact class of a statement object, as every statement reports it.
// Questions about kinds compare this value: the kind classes are final, so a
// value names one class and nothing derived from it. `Error` and `Unparsed`
// belong to `ErrorStatement` and `UnparsedStatement`, which are in no kind list.
enum class StatementKind : std::uint8_t {
    AlterTable,
    Analyze,
    Attach,
    Begin,
    Commit,
    CreateIndex,
    CreateTable,
    CreateTrigger,
    CreateView,
    CreateVirtualTable,
    Delete,
    DeleteReturning,
    DeleteLimited,
    DeleteReturningLimited,
    Detach,
    DropIndex,
    DropTable,
    DropTrigger,
    DropView,
    End,
    Explain,
    ExplainQueryPlan,
    Insert,
    InsertReturning,
    Pragma,
    Reindex,
    Release,
    Rollback,
    Savepoint,
    Select,
    SelectLimited,
    Update,
    UpdateLimited,
    UpdateReturning,
    UpdateReturningLimited,
    Vacuum,
    Error,
    Unparsed,
};

// The class name of the kind ("SelectStatement", "UnparsedStatement"), for
// logs and test output.
[[nodiscard]] std::string_view statementKindName(StatementKind kind) noexcept;
