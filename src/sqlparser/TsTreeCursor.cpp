/*
 * Walks a syntax tree through a C cursor held by value, with a flag that says which object must
 * release its storage. Construction sets the flag, a move passes it on, and the destructor deletes
 * the cursor only while it is set.
 */
#include "TsTreeCursor.h"

TsTreeCursor::TsTreeCursor(TsNode node)
    : cursor_(ts_tree_cursor_new(node.raw()))
{
}

TsTreeCursor::~TsTreeCursor()
{
    if (owned_) {
        ts_tree_cursor_delete(&cursor_);
    }
}

TsTreeCursor::TsTreeCursor(TsTreeCursor &&other) noexcept
    : cursor_(other.cursor_)
    , owned_(other.owned_)
{
    // The struct copy leaves both objects referring to the same storage; without this it would be
    // freed twice.
    other.owned_ = false;
}

TsTreeCursor &TsTreeCursor::operator=(TsTreeCursor &&other) noexcept
{
    if (this != &other) {
        // Releases the storage held so far, which overwriting cursor_ would leak.
        if (owned_) {
            ts_tree_cursor_delete(&cursor_);
        }
        cursor_ = other.cursor_;
        owned_ = other.owned_;
        other.owned_ = false;
    }
    return *this;
}

TsNode TsTreeCursor::currentNode() const
{
    return TsNode(ts_tree_cursor_current_node(&cursor_));
}

std::string_view TsTreeCursor::currentFieldName() const
{
    const char *name = ts_tree_cursor_current_field_name(&cursor_);
    return name == nullptr ? std::string_view() : std::string_view(name);
}

bool TsTreeCursor::gotoFirstChild()
{
    return ts_tree_cursor_goto_first_child(&cursor_);
}

bool TsTreeCursor::gotoNextSibling()
{
    return ts_tree_cursor_goto_next_sibling(&cursor_);
}

bool TsTreeCursor::gotoParent()
{
    return ts_tree_cursor_goto_parent(&cursor_);
}

bool TsTreeCursor::gotoFirstChildForByte(std::uint32_t byte)
{
    // The C call returns the child's index, where 0 is a hit, or -1 when there is none.
    return ts_tree_cursor_goto_first_child_for_byte(&cursor_, byte) >= 0;
}
