/*
 * Parses UTF-16 text with tree-sitter, either from one contiguous buffer or through a callback
 * that serves it piece by piece. A parser gets its language in create, before the caller sees it.
 * Both parse methods refuse overlong text, pass on the optional old tree and give the result to
 * adopt, which turns a null tree into nothing.
 */
#include "TsParser.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::size_t maxTextUnits = 0x7fffffff;

// Serves the text from whatever byte offset tree-sitter asks for. For 1500 units, byte 0 yields
// 2048 bytes, byte 2048 yields the remaining 476 units as 952 bytes, and byte 3000 yields zero
// bytes, which ends the input.
struct ChunkReader {
    std::u16string_view text;

    static const char *read(void *payload, std::uint32_t byteIndex, TSPoint, std::uint32_t *bytesRead)
    {
        const auto *self = static_cast<const ChunkReader *>(payload);
        const std::size_t first = byteIndex / 2;
        if (first >= self->text.size()) {
            *bytesRead = 0;
            return "";
        }
        const std::size_t count = std::min(TsParser::chunkUnits, self->text.size() - first);
        *bytesRead = static_cast<std::uint32_t>(count * 2);
        return reinterpret_cast<const char *>(self->text.data() + first);
    }
};

std::optional<TsTree> adopt(TSTree *tree)
{
    if (tree == nullptr) {
        return std::nullopt;
    }
    return TsTree(tree);
}

} // namespace

std::optional<TsParser> TsParser::create(const TSLanguage *language)
{
    if (language == nullptr) {
        return std::nullopt;
    }
    TsParser parser(ts_parser_new());
    if (!ts_parser_set_language(parser.raw(), language)) {
        return std::nullopt;
    }
    return parser;
}

std::optional<TsTree> TsParser::parse(std::u16string_view text, const TsTree *oldTree)
{
    if (text.size() > maxTextUnits) {
        return std::nullopt;
    }
    // An empty view may hold a null pointer, so a valid address is passed with length zero
    // instead.
    static const char16_t empty = 0;
    const char16_t *units = text.empty() ? &empty : text.data();
    return adopt(ts_parser_parse_string_encoding(parser_.get(), oldTree != nullptr ? oldTree->raw() : nullptr,
                                                 reinterpret_cast<const char *>(units),
                                                 static_cast<std::uint32_t>(text.size() * 2), TSInputEncodingUTF16));
}

std::optional<TsTree> TsParser::parseInChunks(std::u16string_view text, const TsTree *oldTree)
{
    if (text.size() > maxTextUnits) {
        return std::nullopt;
    }
    ChunkReader reader{text};
    const TSInput input{&reader, &ChunkReader::read, TSInputEncodingUTF16};
    return adopt(ts_parser_parse(parser_.get(), oldTree != nullptr ? oldTree->raw() : nullptr, input));
}
