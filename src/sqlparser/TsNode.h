#pragma once

#include "Utf16Range.h"

#include <tree_sitter/api.h>

#include <cstdint>
#include <string>
#include <string_view>

// A node of a tree-sitter syntax tree, passed by value. It does not own
// anything: it is valid as long as its tree is neither freed nor edited. The
// null node (the parent of a root, a child index out of range) is a valid
// value that answers isNull().
class TsNode {
public:
    explicit TsNode(TSNode node)
        : node_(node)
    {
    }

    [[nodiscard]] bool isNull() const { return ts_node_is_null(node_); }
    // The grammar's symbol name, or "ERROR"; empty for the null node and for a
    // node whose type has no name.
    [[nodiscard]] std::string_view type() const;
    [[nodiscard]] bool isNamed() const { return !isNull() && ts_node_is_named(node_); }
    [[nodiscard]] bool isMissing() const { return !isNull() && ts_node_is_missing(node_); }
    // True when the node or one of its descendants is an error or missing.
    [[nodiscard]] bool hasError() const { return !isNull() && ts_node_has_error(node_); }

    [[nodiscard]] std::uint32_t startByte() const { return ts_node_start_byte(node_); }
    [[nodiscard]] std::uint32_t endByte() const { return ts_node_end_byte(node_); }
    // The node's range in the UTF-16 text it was parsed from: the byte offsets
    // halved.
    [[nodiscard]] Utf16Range utf16Range() const;

    // Every child, named and anonymous, extras included; the null node has none.
    [[nodiscard]] std::uint32_t childCount() const;
    [[nodiscard]] TsNode child(std::uint32_t index) const;
    // The name of the field the child at `index` carries; empty when none.
    [[nodiscard]] std::string_view fieldNameForChild(std::uint32_t index) const;
    // The null node for a root and for the null node.
    [[nodiscard]] TsNode parent() const;
    // The smallest node that spans the byte range [start, end).
    [[nodiscard]] TsNode descendantForByteRange(std::uint32_t start, std::uint32_t end) const;
    [[nodiscard]] TsNode namedDescendantForByteRange(std::uint32_t start, std::uint32_t end) const;

    // The node and its descendants in tree-sitter's S-expression notation
    // (named nodes only, missing nodes marked).
    [[nodiscard]] std::string toSExpression() const;

    [[nodiscard]] const TSNode &raw() const { return node_; }

    friend bool operator==(const TsNode &left, const TsNode &right) { return ts_node_eq(left.node_, right.node_); }

private:
    TSNode node_;
};
