/*
 * Compiles query source into an owned tree-sitter query, or an error with kind and byte offset,
 * and looks up capture names by id.
 */
#include "TsQuery.h"

std::variant<TsQuery, TsQueryError> TsQuery::create(const TSLanguage *language, std::string_view source)
{
    if (language == nullptr) {
        return TsQueryError{TSQueryErrorLanguage, 0};
    }
    std::uint32_t errorOffset = 0;
    TSQueryError errorKind = TSQueryErrorNone;
    TSQuery *query = ts_query_new(language, source.data(), static_cast<std::uint32_t>(source.size()), &errorOffset,
                                  &errorKind);
    if (query == nullptr) {
        // A failure that carries no kind is reported as a syntax error, so a failed compile never
        // reads as "no error".
        return TsQueryError{errorKind == TSQueryErrorNone ? TSQueryErrorSyntax : errorKind, errorOffset};
    }
    return TsQuery(query);
}

std::string_view TsQuery::captureName(std::uint32_t id) const
{
    // Valid ids run from 0 to captureCount() - 1.
    if (id >= captureCount()) {
        return {};
    }
    std::uint32_t length = 0;
    const char *name = ts_query_capture_name_for_id(query_.get(), id, &length);
    return name == nullptr ? std::string_view() : std::string_view(name, length);
}
