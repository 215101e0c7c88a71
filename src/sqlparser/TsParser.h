#pragma once

#include "TsTree.h"

#include <tree_sitter/api.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

// An owned tree-sitter parser set to one language. Move-only; the parser is
// freed with the object. A parser is used by one thread at a time.
//
// Texts are UTF-16 in the machine's byte order (tree-sitter decodes UTF-16 as
// native 16-bit units), so a tree's byte offsets are twice the UTF-16 offsets.
// Texts of more than 2^31 - 1 UTF-16 units are refused: their byte offsets
// would not fit tree-sitter's 32 bits.
class TsParser {
public:
    // The number of UTF-16 units handed to tree-sitter per read in a chunked
    // parse (2048 bytes).
    static constexpr std::size_t chunkUnits = 1024;

    // A parser for `language`; nothing when the runtime refuses the language
    // (a null language, or an ABI version the runtime does not support).
    [[nodiscard]] static std::optional<TsParser> create(const TSLanguage *language);

    // Parses the whole text at once. With `oldTree` (already edited to match
    // the text) the parse is incremental. Nothing when tree-sitter yields no
    // tree or the text is too long.
    [[nodiscard]] std::optional<TsTree> parse(std::u16string_view text, const TsTree *oldTree = nullptr);

    // Parses the text through a read callback that hands tree-sitter at most
    // `chunkUnits` units per call, so that no copy of the text is made.
    [[nodiscard]] std::optional<TsTree> parseInChunks(std::u16string_view text, const TsTree *oldTree);

    [[nodiscard]] TSParser *raw() const { return parser_.get(); }

private:
    struct Deleter {
        void operator()(TSParser *parser) const { ts_parser_delete(parser); }
    };
    explicit TsParser(TSParser *parser)
        : parser_(parser)
    {
    }

    std::unique_ptr<TSParser, Deleter> parser_;
};
