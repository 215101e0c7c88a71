/*
 * Wraps an owned tree-sitter tree, giving out its root node, copying it and adjusting it for
 * edits.
 */
#include "TsTree.h"

TsTree::TsTree(TSTree *tree)
    : tree_(tree)
{
}

TsNode TsTree::rootNode() const
{
    return TsNode(ts_tree_root_node(tree_.get()));
}

TsTree TsTree::copy() const
{
    return TsTree(ts_tree_copy(tree_.get()));
}

void TsTree::edit(const TsInputEdit &edit)
{
    const TSInputEdit raw = edit.raw();
    ts_tree_edit(tree_.get(), &raw);
}
