#pragma once

#include "sqlparser/TsNode.h"
#include "sqlparser/TsTree.h"

#include <cstdint>
#include <functional>

// Visits the nodes of `tree` at the byte range [start, end): first the
// smallest node that spans the range, then that node's children from the
// first one that contains or follows `start`, sibling by sibling while a
// sibling starts before `end` (a sibling that starts right at `end` lies
// after the range). `visit` returns false to stop. Nothing
// is visited when no node spans the range. Reads the tree only; the tree must
// not be edited meanwhile.
void enumerateNodes(const TsTree &tree, std::uint32_t start, std::uint32_t end,
                    const std::function<bool(TsNode node)> &visit);
