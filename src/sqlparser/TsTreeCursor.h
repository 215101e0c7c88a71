#pragma once

#include "TsNode.h"

#include <tree_sitter/api.h>

#include <cstdint>
#include <string_view>

// An owned tree-sitter tree cursor for walking a tree from a node. Move-only;
// its storage is released with the object. The tree must outlive the cursor
// and must not be edited while it is used.
class TsTreeCursor {
public:
    explicit TsTreeCursor(TsNode node);
    ~TsTreeCursor();
    TsTreeCursor(TsTreeCursor &&other) noexcept;
    TsTreeCursor &operator=(TsTreeCursor &&other) noexcept;
    TsTreeCursor(const TsTreeCursor &) = delete;
    TsTreeCursor &operator=(const TsTreeCursor &) = delete;

    [[nodiscard]] TsNode currentNode() const;
    // The field of the current node in its parent; empty when none.
    [[nodiscard]] std::string_view currentFieldName() const;
    // Each returns false, and leaves the cursor where it was, when there is no
    // such node.
    bool gotoFirstChild();
    bool gotoNextSibling();
    bool gotoParent();
    // Moves to the first child that ends after `byte`, skipping hidden
    // subtrees that end before it without visiting their children.
    bool gotoFirstChildForByte(std::uint32_t byte);

private:
    TSTreeCursor cursor_;
    bool owned_ = true;
};
