#pragma once

#include "TsInputEdit.h"
#include "TsNode.h"

#include <tree_sitter/api.h>

#include <memory>

// An owned tree-sitter syntax tree. Move-only; the tree is freed with the
// object. Its nodes (TsNode) stay valid while the tree lives and is not edited.
class TsTree {
public:
    // Takes ownership of `tree`, which must not be null.
    explicit TsTree(TSTree *tree);

    [[nodiscard]] TsNode rootNode() const;

    // A shallow copy that shares the nodes (copying costs no time in the
    // size of the tree). A tree is used by one thread at a time; a copy may
    // be read, edited or handed to a parser on another thread meanwhile.
    [[nodiscard]] TsTree copy() const;

    // Adjusts the tree's ranges for an edit of its text, in place, so that the
    // tree can be handed to the parser as the old tree of an incremental parse.
    // Nodes taken from the tree before the edit must not be used afterwards.
    void edit(const TsInputEdit &edit);

    // The escape hatch to the C API; the tree stays owned by this object.
    [[nodiscard]] TSTree *raw() const { return tree_.get(); }

private:
    struct Deleter {
        void operator()(TSTree *tree) const { ts_tree_delete(tree); }
    };
    std::unique_ptr<TSTree, Deleter> tree_;
};
