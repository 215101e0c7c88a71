#include "NodeEnumeration.h"

#include "sqlparser/TsTreeCursor.h"

void enumerateNodes(const TsTree &tree, std::uint32_t start, std::uint32_t end,
                    const std::function<bool(TsNode node)> &visit)
{
    const TsNode root = tree.rootNode();
    if (root.isNull())
        return;
    const TsNode spanning = root.descendantForByteRange(start, end);
    if (spanning.isNull() || !visit(spanning))
        return;
    TsTreeCursor cursor(spanning);
    if (!cursor.gotoFirstChildForByte(start))
        return;
    do {
        const TsNode child = cursor.currentNode();
        // The cursor also stops at a child that ends right at `start`; that
        // one lies before the range.
        if (child.endByte() <= start && child.startByte() < start)
            continue;
        if (child.startByte() >= end || !visit(child))
            return;
    } while (cursor.gotoNextSibling());
}
