#pragma once

#include "TsNode.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// Lookups over trees of the SQLite grammar. They only read the tree and run on
// the caller's thread; the tree must not be edited meanwhile.

// The statement that contains `node`: the node itself when it is a "sql_stmt",
// else its nearest "sql_stmt" ancestor; nothing for the root, for the ";"
// between statements, for comments and errors outside every statement.
[[nodiscard]] std::optional<TsNode> enclosingStatementNode(TsNode node);

// Calls `visit` with the children of `node` in order (named and anonymous,
// extras included) until it returns false.
void forEachChildWhile(TsNode node, const std::function<bool(TsNode child)> &visit);

// The identifiers by which the statement around `name` declares names that
// `name` may stand for: the aliases of its tables and subqueries, the names
// of its common table expressions and the aliases of its result columns, in
// every query that holds `name`. Reads each enclosing node's own children
// (never the rows of a VALUES list), not the whole statement.
[[nodiscard]] std::vector<TsNode> namesDeclaredAround(TsNode name);

// True when the two names, each without one pair of quotes ("", ``, []),
// are the same name as SQLite compares names: ASCII letters in any case,
// every other character as it is.
[[nodiscard]] bool sameSqlName(std::u16string_view left, std::u16string_view right);
