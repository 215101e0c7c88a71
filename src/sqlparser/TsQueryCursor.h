#pragma once

#include "TsNode.h"
#include "TsQuery.h"

#include <tree_sitter/api.h>

#include <cstdint>
#include <memory>
#include <optional>

// An owned tree-sitter query cursor. Move-only; freed with the object. The
// query and the tree it was executed on must outlive its use, and the tree
// must not be edited while matches are read.
class TsQueryCursor {
public:
    TsQueryCursor();

    // Limits the matches to nodes that intersect the byte range [start, end).
    void setByteRange(std::uint32_t startByte, std::uint32_t endByte);
    // Starts running `query` over `node` and its descendants.
    void exec(const TsQuery &query, TsNode node);
    // The next match, in the order tree-sitter finishes them; nothing once the
    // matches are exhausted. The match's captures stay valid until the next call.
    [[nodiscard]] std::optional<TSQueryMatch> nextMatch();

    [[nodiscard]] TSQueryCursor *raw() const { return cursor_.get(); }

private:
    struct Deleter {
        void operator()(TSQueryCursor *cursor) const { ts_query_cursor_delete(cursor); }
    };
    std::unique_ptr<TSQueryCursor, Deleter> cursor_;
};
