/*
 * Parses one SQL text with tree-sitter and renders the result as strings that tests can compare.
 * The constructor does all the parsing, optionally after converting the text to UTF-16, and the
 * other methods only read the finished tree. Nodes carry byte offsets rather than text, so the
 * object keeps the exact buffer that was parsed and cuts leaf text out of it. Text from a UTF-16
 * parse is converted back, which makes listings from both encodings comparable.
 */
#include "support/SyntaxTree.h"

#include "sqlite_grammar/SqliteLanguage.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

// Expects well-formed UTF-8: the lead byte alone decides the length, and each following byte adds
// six bits. 😀 is F0 9F 98 80, which gives 0x1F600; less 0x10000 that is 0xF600, split into the
// units 0xD83D and 0xDE00.
std::u16string toUtf16(std::string_view text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char32_t cp = byte;
        std::size_t length = 1;
        // The longest form is tested first, because a byte of 0xF0 or more would also pass the two
        // lower limits.
        if (byte >= 0xF0) {
            cp = byte & 0x07;
            length = 4;
        } else if (byte >= 0xE0) {
            cp = byte & 0x0F;
            length = 3;
        } else if (byte >= 0xC0) {
            cp = byte & 0x1F;
            length = 2;
        }
        // The second condition keeps a sequence cut off by the end of the text from reading past
        // it.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size()) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // The low surrogate is already part of cp; without this step it would be encoded again
            // as a character of its own.
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // For é, 0xE9, the upper bits give 0xC3 and the lower six give 0xA9.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Nodes whose inner tokens are one lexical unit for the leaf listing.
bool isLexicalUnit(TSNode node)
{
    // Nodes of these types are listed whole even if they have children. ERROR is among them so
    // that the text it covers shows up as a single leaf.
    static const char *const units[] = {"string_literal", "blob_literal", "identifier",
                                        "bind_parameter", "comment", "ERROR"};
    for (const char *unit : units) {
        if (std::strcmp(ts_node_type(node), unit) == 0)
            return true;
    }
    return false;
}

} // namespace

SyntaxTree::SyntaxTree(std::string_view sql, bool utf16)
    : m_sql(sql), m_utf16(utf16), m_parser(ts_parser_new())
{
    // Tree-sitter refuses a language whose ABI version it does not support.
    if (!ts_parser_set_language(m_parser.get(), sqliteLanguage()))
        throw std::runtime_error("the runtime refused the SQLite language");
    // The converted text must be complete before parsing, and its length is passed in bytes, two
    // for each unit.
    if (m_utf16) {
        m_sql16 = toUtf16(m_sql);
        m_tree.reset(ts_parser_parse_string_encoding(
            m_parser.get(), nullptr, reinterpret_cast<const char *>(m_sql16.data()),
            static_cast<uint32_t>(m_sql16.size() * sizeof(char16_t)), TSInputEncodingUTF16));
    } else {
        m_tree.reset(ts_parser_parse_string(m_parser.get(), nullptr, m_sql.data(),
                                            static_cast<uint32_t>(m_sql.size())));
    }
    // Bad SQL does not end up here: tree-sitter still returns a tree for it, with the errors
    // marked inside.
    if (!m_tree)
        throw std::runtime_error("the parser returned no tree");
}

TSNode SyntaxTree::root() const
{
    return ts_tree_root_node(m_tree.get());
}

std::string SyntaxTree::namedTree() const
{
    // The string is allocated by tree-sitter and belongs to the caller, hence the copy and the
    // free.
    char *raw = ts_node_string(root());
    std::string out(raw);
    std::free(raw);
    return out;
}

std::string SyntaxTree::fullTree() const
{
    std::string out;
    appendFull(out, root());
    return out;
}

std::string SyntaxTree::leaves() const
{
    std::string out;
    appendLeaves(out, root());
    return out;
}

bool SyntaxTree::hasError() const
{
    return ts_node_has_error(root());
}

std::string SyntaxTree::text(TSNode node) const
{
    const uint32_t start = ts_node_start_byte(node);
    const uint32_t end = ts_node_end_byte(node);
    // Offsets count bytes, so they are halved to index UTF-16 units. In "SELECT é" the name spans
    // bytes 14 to 16, which is unit 7 with length 1; in UTF-8 it spans bytes 7 to 9.
    if (m_utf16)
        return toUtf8(std::u16string_view(m_sql16).substr(start / 2, (end - start) / 2));
    return m_sql.substr(start, end - start);
}

void SyntaxTree::appendFull(std::string &out, TSNode node) const
{
    // Must come before the other cases, or a token the parser inserted during recovery would look
    // like a real one.
    if (ts_node_is_missing(node)) {
        out += "(MISSING ";
        out += ts_node_type(node);
        out += ')';
        return;
    }
    if (!ts_node_is_named(node)) {
        out += '"';
        out += ts_node_type(node);
        out += '"';
        return;
    }
    out += '(';
    out += ts_node_type(node);
    const uint32_t count = ts_node_child_count(node);
    for (uint32_t i = 0; i < count; ++i) {
        out += ' ';
        // The index counts anonymous children too, and the result is null for a child without a
        // field.
        if (const char *field = ts_node_field_name_for_child(node, i)) {
            out += field;
            out += ": ";
        }
        appendFull(out, ts_node_child(node, i));
    }
    out += ')';
}

void SyntaxTree::appendLeaves(std::string &out, TSNode node) const
{
    const uint32_t count = ts_node_child_count(node);
    // Descent stops at a childless node or a lexical unit, so the leaves come out in source order.
    if (count == 0 || isLexicalUnit(node)) {
        // Testing the shared string rather than the loop index puts one space between leaves from
        // different depths and none in front.
        if (!out.empty())
            out += ' ';
        if (ts_node_is_missing(node))
            out += "MISSING:";
        out += ts_node_type(node);
        if (ts_node_is_named(node)) {
            out += '[';
            out += text(node);
            out += ']';
        }
        return;
    }
    for (uint32_t i = 0; i < count; ++i)
        appendLeaves(out, ts_node_child(node, i));
}
