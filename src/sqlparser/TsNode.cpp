/*
 * Wraps tree-sitter's node functions so that navigation and name lookups on the null node give a
 * null or empty result without reaching the C API. Navigation returns nodes by value, so steps can
 * be chained and isNull checked once at the end. Names that the C API returns as null become empty
 * views.
 */
#include "TsNode.h"

#include <cstdlib>
#include <memory>

std::string_view TsNode::type() const
{
    if (isNull()) {
        return {};
    }
    const char *name = ts_node_type(node_);
    return name == nullptr ? std::string_view() : std::string_view(name);
}

Utf16Range TsNode::utf16Range() const
{
    // UTF-16 text takes two bytes per unit: bytes 10 to 16 become start 5 and length 3.
    const std::size_t start = startByte() / 2;
    const std::size_t end = endByte() / 2;
    return Utf16Range{start, end - start};
}

std::uint32_t TsNode::childCount() const
{
    return isNull() ? 0 : ts_node_child_count(node_);
}

TsNode TsNode::child(std::uint32_t index) const
{
    // The null node is its own child, so a chain of steps that has run off the tree stays null.
    return isNull() ? *this : TsNode(ts_node_child(node_, index));
}

TsNode TsNode::parent() const
{
    return isNull() ? *this : TsNode(ts_node_parent(node_));
}

std::string_view TsNode::fieldNameForChild(std::uint32_t index) const
{
    if (isNull()) {
        return {};
    }
    const char *name = ts_node_field_name_for_child(node_, index);
    return name == nullptr ? std::string_view() : std::string_view(name);
}

TsNode TsNode::descendantForByteRange(std::uint32_t start, std::uint32_t end) const
{
    if (isNull()) {
        return *this;
    }
    return TsNode(ts_node_descendant_for_byte_range(node_, start, end));
}

TsNode TsNode::namedDescendantForByteRange(std::uint32_t start, std::uint32_t end) const
{
    if (isNull()) {
        return *this;
    }
    return TsNode(ts_node_named_descendant_for_byte_range(node_, start, end));
}

std::string TsNode::toSExpression() const
{
    if (isNull()) {
        return {};
    }
    // ts_node_string hands back a malloc'ed buffer that we must free.
    const std::unique_ptr<char, decltype(&std::free)> text(ts_node_string(node_), &std::free);
    // The text is copied before the pointer's destructor frees the buffer.
    return text ? std::string(text.get()) : std::string();
}
