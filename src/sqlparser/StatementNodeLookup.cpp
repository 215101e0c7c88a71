#include "StatementNodeLookup.h"

#include <string_view>

namespace {

constexpr std::string_view statementNodeType = "sql_stmt";

} // namespace

std::optional<TsNode> enclosingStatementNode(TsNode node)
{
    for (TsNode current = node; !current.isNull(); current = current.parent()) {
        if (current.type() == statementNodeType) {
            return current;
        }
    }
    return std::nullopt;
}

void forEachChildWhile(TsNode node, const std::function<bool(TsNode child)> &visit)
{
    const std::uint32_t count = node.childCount();
    for (std::uint32_t index = 0; index < count; ++index) {
        if (!visit(node.child(index))) {
            return;
        }
    }
}
