#include "StatementParserLexer.h"

#include "GraphemeReader.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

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

// The part of a UTF-8 text left after taking white space and line breaks
// off both ends.
std::string_view trimmed(std::string_view text)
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
        if (!isTrimmed(decodeAt(text.substr(0, end), start, next)))
            break;
        start = next;
    }
    return text.substr(start, end - start);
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

enum ByteClass : unsigned char { ordinaryByte, spaceByte, otherByte };

// An ASCII character with no role in the scanner is copied as it is; a mark
// after one only makes it another such character. ASCII white space is one
// gap; a space followed by a byte outside ASCII may carry a mark, so it is
// read as a whole character. Everything else is read as a whole character.
constexpr std::array<ByteClass, 256> byteClasses = [] {
    std::array<ByteClass, 256> table{};
    for (int c = 0; c < 0x100; ++c)
        table[static_cast<std::size_t>(c)] = c >= 0x80 ? otherByte : isAsciiSpace(static_cast<unsigned char>(c)) ? spaceByte : ordinaryByte;
    for (unsigned char c : {'\'', '[', '`', '"', ';', '-', '/'})
        table[c] = otherByte;
    return table;
}();

#ifdef __SSE2__
// Bit i set for each of the 16 bytes at `p` that is below 0x80 and not `stop`.
inline unsigned plainBytesExcept(const char *p, char stop)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(stop))));
    return ~(high | stops) & 0xFFFFu;
}

// Copies the run of bytes at `read` whose bits are set from bit 0 on in
// `bits` (one bit for each of the 16 bytes), moves both pointers past it and
// answers its length. All 16 bytes are stored; the output never runs ahead
// of the input, so a buffer as large as the input holds them.
inline unsigned copyLeadingRun(const char *&read, char *&write, unsigned bits)
{
    const auto count = static_cast<unsigned>(__builtin_ctz(~bits));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(write), _mm_loadu_si128(reinterpret_cast<const __m128i *>(read)));
    write += count;
    read += count;
    return count;
}

// Finds, sixteen bytes at a time, the bytes that the scanner copies as they
// are: ordinary characters, and spaces between an ordinary character and an
// ASCII byte. Made once per scan so that its constants stay in registers.
class CopiedAsIs {
public:
    // Bit i set for each such byte of the 16 at `p` (p[16] must be
    // readable). The first byte is never such a space.
    [[nodiscard]] unsigned operator()(const char *p) const
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 1));
        __m128i special = _mm_or_si128(_mm_cmpeq_epi8(bytes, quote_), _mm_cmpeq_epi8(bytes, doubleQuote_));
        special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, bracket_));
        special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, graveAccent_));
        special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, semicolon_));
        special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, minus_));
        special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, slash_));
        // Signed: bytes from 0x80 on compare below the space.
        const __m128i ordinary = _mm_andnot_si128(special, _mm_cmpgt_epi8(bytes, space_));
        const auto ordinaryBits = static_cast<unsigned>(_mm_movemask_epi8(ordinary));
        const auto spaceBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, space_)));
        const auto nextAscii = ~static_cast<unsigned>(_mm_movemask_epi8(next)) & 0xFFFFu;
        return ordinaryBits | (spaceBits & (ordinaryBits << 1) & nextAscii);
    }

private:
    const __m128i space_ = _mm_set1_epi8(' ');
    const __m128i quote_ = _mm_set1_epi8('\'');
    const __m128i doubleQuote_ = _mm_set1_epi8('"');
    const __m128i bracket_ = _mm_set1_epi8('[');
    const __m128i graveAccent_ = _mm_set1_epi8('`');
    const __m128i semicolon_ = _mm_set1_epi8(';');
    const __m128i minus_ = _mm_set1_epi8('-');
    const __m128i slash_ = _mm_set1_epi8('/');
};
#endif

} // namespace

void StatementParser::Lexer::scan()
{
    if (state_ == State::stop)
        return;

    GraphemeReader reader(sql_);
    const std::size_t size = sql_.size();
    const char *const data = sql_.data();
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    // The classification text of the current segment. No segment's text is
    // longer than the segment, so one buffer the size of the text holds any
    // of them; it is written through a plain pointer and copied out once per
    // segment.
    const auto output = std::make_unique_for_overwrite<char[]>(size + 1);
    char *const out = output.get();
    std::size_t length = 0;
    std::size_t segmentStart = semis_.empty() ? 0 : semis_.back();
    const auto append = [&](const GraphemeReader::Character &c) {
        if (c.end - c.start == 1) {
            out[length++] = data[c.start];
            return;
        }
        std::memcpy(out + length, data + c.start, c.end - c.start);
        length += c.end - c.start;
    };
    // Every run of white space becomes one space, so that the kind tests,
    // which look for single spaces, see tabs and line breaks as word gaps too.
    const auto gap = [&] {
        if (length > 0 && out[length - 1] != ' ')
            out[length++] = ' ';
    };
    const auto endSegment = [&](std::size_t end) {
        const std::string_view text = trimmed(std::string_view(out, length));
        if (!text.empty()) {
            current_.stmt.assign(text);
            current_.start = segmentStart;
            current_.end = end;
            callback_(current_);
        }
        length = 0;
    };
    // Plain ASCII up to the next `stop` byte or non-ASCII byte.
    const auto skipUntil = [&](std::size_t from, unsigned char stop) {
        std::size_t i = from;
        while (i < size && byteAt(i) < 0x80 && byteAt(i) != stop)
            ++i;
        return i;
    };
    // The hot loops work on local pointers: a store through a char pointer
    // could alias any variable that lives in memory.
    const auto copyUntil = [&](std::size_t from, unsigned char stop) {
        const char *read = data + from;
        const char *const end = data + size;
        char *write = out + length;
        while (read < end) {
#ifdef __SSE2__
            // Sixteen bytes at a time while the text lasts; the output never
            // runs ahead of the input, so the buffer holds the stores.
            if (end - read >= 16) {
                if (copyLeadingRun(read, write, plainBytesExcept(read, static_cast<char>(stop))) == 16)
                    continue;
            }
#endif
            const auto b = static_cast<unsigned char>(*read);
            if (b >= 0x80 || b == stop)
                break;
            *write++ = static_cast<char>(b);
            ++read;
        }
        length = static_cast<std::size_t>(write - out);
        return static_cast<std::size_t>(read - data);
    };
    const auto closeQuoted = [&](std::size_t &pos, char32_t close) {
        pos = copyUntil(pos, static_cast<unsigned char>(close));
        if (pos >= size)
            return;
        const GraphemeReader::Character c = reader.at(pos);
        append(c);
        pos = c.end;
        if (c.code == close)
            state_ = State::valid;
    };

#ifdef __SSE2__
    const CopiedAsIs copiedAsIs;
#endif
    std::size_t pos = 0;
    while (pos < size) {
        switch (state_) {
        case State::commentSingleLine: {
            // SQLite ends a "--" comment at a line feed only (a CR LF's
            // line feed included); the line feed goes with the comment.
            pos = skipUntil(pos, '\n');
            if (pos >= size)
                break;
            const GraphemeReader::Character c = reader.at(pos);
            pos = c.end;
            if (c.code == '\n' || c.code == GraphemeReader::crlf)
                state_ = State::valid;
            break;
        }
        case State::commentMultiline: {
            pos = skipUntil(pos, '*');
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
            pos = copyUntil(pos, '\'');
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
            // Plain ASCII and ASCII white space byte by byte; the rest as
            // whole characters below.
            {
                const char *read = data + pos;
                const char *const end = data + size;
                char *write = out + length;
                while (read < end) {
#ifdef __SSE2__
                    if (end - read > 16) {
                        if (copyLeadingRun(read, write, copiedAsIs(read)) == 16)
                            continue;
                    }
#endif
                    const auto b = static_cast<unsigned char>(*read);
                    const ByteClass byteClass = byteClasses[b];
                    if (byteClass == ordinaryByte) {
                        *write++ = static_cast<char>(b);
                    } else if (byteClass == spaceByte
                               && (b != ' ' || read + 1 >= end || static_cast<unsigned char>(read[1]) < 0x80)) {
                        if (write != out && write[-1] != ' ')
                            *write++ = ' ';
                    } else {
                        break;
                    }
                    ++read;
                }
                length = static_cast<std::size_t>(write - out);
                pos = static_cast<std::size_t>(read - data);
            }
            if (pos >= size)
                break;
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
                gap();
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
