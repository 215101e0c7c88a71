#pragma once

#include "TsNode.h"

#include <functional>
#include <optional>

// Lookups over trees of the SQLite grammar. They only read the tree and run on
// the caller's thread; the tree must not be edited meanwhile.

// The statement that contains `node`: the node itself when it is a "sql_stmt",
// else its nearest "sql_stmt" ancestor; nothing for the root, for the ";"
// between statements, for comments and errors outside every statement.
[[nodiscard]] std::optional<TsNode> enclosingStatementNode(TsNode node);

// Calls `visit` with the children of `node` in order (named and anonymous,
// extras included) until it returns false.
void forEachChildWhile(TsNode node, const std::function<bool(TsNode child)> &visit);
