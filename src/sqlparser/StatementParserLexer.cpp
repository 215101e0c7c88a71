#include "StatementParserLexer.h"

#include "GraphemeReader.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>

namespace {

bool isTrimmed(UChar32 c)
{
    if (c < 0x80)
        return c == ' ' || (c >= '\t' && c <= '\r');
    if (c == 0x85)
        return true;
    const auto type = static_cast<UCharCategory>(u_charType(c));
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

// The code point that starts at `offset`, and where the next one starts;
// a malformed sequence reads as U+FFFD.
UChar32 decodeAt(std::string_view text, std::size_t offset, std::size_t &next)
{
    const std::size_t window = std::min<std::size_t>(4, text.size() - offset);
    int32_t length = 0;
    UChar32 c;
    U8_NEXT(text.data() + offset, length, static_cast<int32_t>(window), c);
    next = offset + static_cast<std::size_t>(length);
    return c < 0 ? 0xFFFD : c;
}

// White space and line breaks off both ends of a UTF-8 text.
void trim(std::string &text)
{
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        std::size_t next;
        const UChar32 c = decodeAt(text, start, next);
        if (next != end || !isTrimmed(c))
            break;
        end = start;
    }
    std::size_t start = 0;
    while (start < end) {
        std::size_t next;
        if (!isTrimmed(decodeAt(std::string_view(text).substr(0, end), start, next)))
            break;
        start = next;
    }
    text.resize(end);
    text.erase(0, start);
}

} // namespace

StatementParser::Lexer::Lexer(std::string_view sql, Callback callback)
    : sql_(sql)
    , callback_(std::move(callback))
{
}

namespace {

constexpr bool isAsciiSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// An ASCII character with no role in the scanner; runs of them are copied
// at once. A mark after one only makes it another such character.
constexpr std::array<bool, 256> ordinaryCharacters = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x80; ++c)
        table[static_cast<std::size_t>(c)] = !isAsciiSpace(static_cast<unsigned char>(c));
    for (unsigned char c : {'\'', '[', '`', '"', ';', '-', '/'})
        table[c] = false;
    return table;
}();

bool isOrdinary(unsigned char c)
{
    return ordinaryCharacters[c];
}

} // namespace

void StatementParser::Lexer::scan()
{
    if (state_ == State::stop)
        return;

    GraphemeReader reader(sql_);
    const std::size_t size = sql_.size();
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(sql_[i]); };
    std::string &buffer = current_.stmt;
    buffer.clear();
    // No classification text is longer than the text; reserving that once
    // spares the copies of growing it, and touches only what is written.
    buffer.reserve(size);
    std::size_t segmentStart = semis_.empty() ? 0 : semis_.back();
    const auto append = [&](const GraphemeReader::Character &c) { buffer.append(sql_, c.start, c.end - c.start); };
    const auto endSegment = [&](std::size_t end) {
        trim(buffer);
        if (!buffer.empty()) {
            current_.start = segmentStart;
            current_.end = end;
            callback_(current_);
        }
        buffer.clear();
    };
    // Copies plain ASCII up to the next `stop` byte or non-ASCII byte.
    const auto copyUntil = [&](std::size_t from, unsigned char stop, bool keep) {
        std::size_t i = from;
        while (i < size && byteAt(i) < 0x80 && byteAt(i) != stop)
            ++i;
        if (keep)
            buffer.append(sql_, from, i - from);
        return i;
    };
    const auto closeQuoted = [&](std::size_t &pos, char32_t close) {
        pos = copyUntil(pos, static_cast<unsigned char>(close), true);
        if (pos >= size)
            return;
        const GraphemeReader::Character c = reader.at(pos);
        append(c);
        pos = c.end;
        if (c.code == close)
            state_ = State::valid;
    };

    std::size_t pos = 0;
    while (pos < size) {
        switch (state_) {
        case State::commentSingleLine: {
            // SQLite ends a "--" comment at a line feed only (a CR LF's
            // line feed included); the line feed goes with the comment.
            pos = copyUntil(pos, '\n', false);
            if (pos >= size)
                break;
            const GraphemeReader::Character c = reader.at(pos);
            pos = c.end;
            if (c.code == '\n' || c.code == GraphemeReader::crlf)
                state_ = State::valid;
            break;
        }
        case State::commentMultiline: {
            pos = copyUntil(pos, '*', false);
            if (pos >= size)
                break;
            const GraphemeReader::Character c = reader.at(pos);
            pos = c.end;
            if (c.code == '*' && pos < size) {
                const GraphemeReader::Character d = reader.at(pos);
                if (d.code == '/') {
                    pos = d.end;
                    state_ = State::valid;
                }
            }
            break;
        }
        case State::inStringLiteral: {
            pos = copyUntil(pos, '\'', true);
            if (pos >= size)
                break;
            const GraphemeReader::Character c = reader.at(pos);
            append(c);
            pos = c.end;
            if (c.code != '\'')
                break;
            // A doubled quote stays in the literal.
            if (pos < size) {
                const GraphemeReader::Character d = reader.at(pos);
                if (d.code == '\'') {
                    append(d);
                    pos = d.end;
                    break;
                }
            }
            state_ = State::valid;
            break;
        }
        case State::inKeywordDoubleQuote:
            closeQuoted(pos, '"');
            break;
        case State::inKeywordBracket:
            closeQuoted(pos, ']');
            break;
        case State::inKeywordGraveAccent:
            closeQuoted(pos, '`');
            break;
        case State::valid: {
            // Plain ASCII and ASCII white space are handled here byte by byte;
            // the rest goes through whole characters below. A space followed
            // by a byte outside ASCII may carry a mark, so it goes below too.
            const auto isPlainSpace = [&](std::size_t at) {
                const unsigned char b = byteAt(at);
                return isAsciiSpace(b) && (b != ' ' || at + 1 >= size || byteAt(at + 1) < 0x80);
            };
            std::size_t i = pos;
            while (i < size) {
                // A single space between two ordinary characters stays as it
                // is, so it joins the run.
                std::size_t end = i;
                while (end < size) {
                    if (isOrdinary(byteAt(end)))
                        ++end;
                    else if (byteAt(end) == ' ' && end > i && end + 1 < size && isOrdinary(byteAt(end + 1)))
                        end += 2;
                    else
                        break;
                }
                if (end > i) {
                    buffer.append(sql_.data() + i, end - i);
                    i = end;
                    continue;
                }
                if (!isPlainSpace(i))
                    break;
                while (end < size && isPlainSpace(end))
                    ++end;
                // Every run of white space becomes one space, so that the
                // kind tests, which look for single spaces, see tabs and
                // line breaks as word gaps too.
                if (!buffer.empty() && buffer.back() != ' ')
                    buffer.push_back(' ');
                i = end;
            }
            if (i > pos) {
                pos = i;
                continue;
            }
            const GraphemeReader::Character c = reader.at(pos);
            pos = c.end;
            switch (c.code) {
            case '\'':
                append(c);
                state_ = State::inStringLiteral;
                continue;
            case '[':
                append(c);
                state_ = State::inKeywordBracket;
                continue;
            case '`':
                append(c);
                state_ = State::inKeywordGraveAccent;
                continue;
            case '"':
                append(c);
                state_ = State::inKeywordDoubleQuote;
                continue;
            case ';':
                endSegment(c.end);
                semis_.push_back(c.end);
                segmentStart = c.end;
                continue;
            default:
                break;
            }
            if (GraphemeReader::isWhiteSpace(c.code)) {
                if (!buffer.empty() && buffer.back() != ' ')
                    buffer.push_back(' ');
                continue;
            }
            if (pos < size && (c.code == '-' || c.code == '/')) {
                const GraphemeReader::Character d = reader.at(pos);
                if (c.code == '-' && d.code == '-') {
                    pos = d.end;
                    state_ = State::commentSingleLine;
                    continue;
                }
                if (c.code == '/' && d.code == '*') {
                    // The closing "*/" is looked for after the opening "/*".
                    pos = d.end;
                    state_ = State::commentMultiline;
                    continue;
                }
            }
            append(c);
            break;
        }
        case State::stop:
            return;
        }
    }

    state_ = State::stop;
    endSegment(size);
}
