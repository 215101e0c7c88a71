#pragma once

#include "Statement.h"
#include "StatementKind.h"

#include <vector>

// The fixed kind lists and the questions other modules ask of a statement.
// Each list is built once, on first use, safely from any thread, and only
// read afterwards; the questions take no lock and allocate nothing. A
// question compares the statement's exact class (`Statement::kind()`).

// CREATE TABLE/VIEW/INDEX/TRIGGER/VIRTUAL TABLE, ALTER TABLE, the four DROPs,
// DETACH and ATTACH.
[[nodiscard]] const std::vector<StatementKind> &schemaChangingStatementTypes();
// DROP VIEW/INDEX/TABLE/TRIGGER.
[[nodiscard]] const std::vector<StatementKind> &dropStatementTypes();
// The four DELETE kinds, with and without RETURNING and LIMIT.
[[nodiscard]] const std::vector<StatementKind> &deleteStatementTypes();

[[nodiscard]] bool isSchemaChanging(const Statement &statement) noexcept;
[[nodiscard]] bool isDropStatement(const Statement &statement) noexcept;
[[nodiscard]] bool isDataDeleting(const Statement &statement) noexcept;
// True for the ten kinds that SQLite answers with rows: SELECT (also limited),
// EXPLAIN, EXPLAIN QUERY PLAN, PRAGMA and the RETURNING forms of INSERT,
// UPDATE and DELETE. The database service runs exactly these as queries.
[[nodiscard]] bool returnsRows(const Statement &statement) noexcept;
// The one statement of `statements`; null when it holds none or several.
[[nodiscard]] std::shared_ptr<const Statement> singleStatement(const StatementList &statements);
