/*
 * Runs a query over a subtree: setByteRange may narrow it first, exec starts it, and nextMatch is
 * then called until it returns nothing.
 */
#include "TsQueryCursor.h"

TsQueryCursor::TsQueryCursor()
    : cursor_(ts_query_cursor_new())
{
}

void TsQueryCursor::setByteRange(std::uint32_t startByte, std::uint32_t endByte)
{
    ts_query_cursor_set_byte_range(cursor_.get(), startByte, endByte);
}

void TsQueryCursor::exec(const TsQuery &query, TsNode node)
{
    ts_query_cursor_exec(cursor_.get(), query.raw(), node.raw());
}

std::optional<TSQueryMatch> TsQueryCursor::nextMatch()
{
    TSQueryMatch match{};
    if (!ts_query_cursor_next_match(cursor_.get(), &match)) {
        return std::nullopt;
    }
    return match;
}
