#pragma once

#include "TsQueryError.h"

#include <tree_sitter/api.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>

// An owned, compiled tree-sitter query. Move-only; freed with the object. A
// compiled query is only read while it is executed, by one thread at a time.
class TsQuery {
public:
    // Compiles `source` for `language`; the error tells why it did not.
    [[nodiscard]] static std::variant<TsQuery, TsQueryError> create(const TSLanguage *language,
                                                                    std::string_view source);

    [[nodiscard]] std::uint32_t patternCount() const { return ts_query_pattern_count(query_.get()); }
    [[nodiscard]] std::uint32_t captureCount() const { return ts_query_capture_count(query_.get()); }
    // The name of the capture with this id as the query writes it (without
    // the "@"); empty for an unknown id.
    [[nodiscard]] std::string_view captureName(std::uint32_t id) const;

    [[nodiscard]] const TSQuery *raw() const { return query_.get(); }

private:
    struct Deleter {
        void operator()(TSQuery *query) const { ts_query_delete(query); }
    };
    explicit TsQuery(TSQuery *query)
        : query_(query)
    {
    }

    std::unique_ptr<TSQuery, Deleter> query_;
};
