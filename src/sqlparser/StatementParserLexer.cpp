#include "StatementParserLexer.h"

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

// The white space that separates words besides ASCII's: NEL and the
// separators of categories Zs, Zl and Zp.
bool isOtherSpace(UChar32 c)
{
    if (c == 0x85)
        return true;
    const auto type = static_cast<UCharCategory>(u_charType(c));
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

bool isTrimmed(UChar32 c)
{
    if (c < 0x80)
        return c == ' ' || (c >= '\t' && c <= '\r');
    return isOtherSpace(c);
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
    // Most texts begin and end with a character other than white space.
    const auto isKept = [](char c) { return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x80; };
    if (!text.empty() && isKept(text.front()) && isKept(text.back()))
        return text;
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

enum ByteClass : unsigned char {
    // Copied as it is.
    ordinaryByte,
    // ASCII white space: one gap.
    spaceByte,
    // Begins a character outside ASCII, perhaps white space (U+0085, U+00A0,
    // U+1680, U+2000 to U+3000).
    otherByte,
    quoteByte,
    doubleQuoteByte,
    bracketByte,
    graveAccentByte,
    semicolonByte,
    minusByte,
    slashByte,
};

constexpr std::array<ByteClass, 256> byteClasses = [] {
    std::array<ByteClass, 256> table{};
    for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'})
        table[c] = spaceByte;
    for (int c = 0x80; c < 0x100; ++c)
        table[static_cast<std::size_t>(c)] = otherByte;
    table['\''] = quoteByte;
    table['"'] = doubleQuoteByte;
    table['['] = bracketByte;
    table['`'] = graveAccentByte;
    table[';'] = semicolonByte;
    table['-'] = minusByte;
    table['/'] = slashByte;
    return table;
}();

constexpr char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// What the kind tests read in place of each byte inside a literal or quoted
// name (ClassificationText masks them alike).
constexpr char maskCharacter = '_';

#ifdef __SSE2__
// Reads plain SQL text sixteen bytes at a time, string literals included: in
// a text dense in literals, going through the scanner's states for each one
// would cost more than the text itself. Made once per scan so that its
// constants stay in registers.
class PlainText {
public:
    struct Block {
        // Bit i set for each byte that the plain copy cannot take: outside a
        // literal, a double quote, bracket, grave accent or semicolon, the
        // start of a comment, white space other than a single space, a
        // control character or a byte outside ASCII.
        unsigned stops;
        // The 16 bytes as the kind tests read them: upper-cased outside
        // literals, masked inside.
        __m128i kindText;
        // Whether the block ends inside a literal.
        bool endsInLiteral;
    };

    // The block at `p` (p[16] must be readable), which begins inside a
    // literal when `inLiteral` is set and after a space when `afterSpace` is.
    [[nodiscard]] Block operator()(const char *p, bool inLiteral, bool afterSpace) const
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 1));
        const __m128i quotes = _mm_cmpeq_epi8(bytes, quote_);
        // Per byte, the parity of the quotes up to it, inclusive: a byte
        // other than a quote lies inside a literal when it is odd. A doubled
        // quote closes the literal and opens it again, as in SQLite.
        __m128i inside = _mm_xor_si128(quotes, _mm_slli_si128(quotes, 1));
        inside = _mm_xor_si128(inside, _mm_slli_si128(inside, 2));
        inside = _mm_xor_si128(inside, _mm_slli_si128(inside, 4));
        inside = _mm_xor_si128(inside, _mm_slli_si128(inside, 8));
        if (inLiteral)
            inside = _mm_xor_si128(inside, ones_);
        const __m128i content = _mm_andnot_si128(quotes, inside);

        __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(bytes, doubleQuote_), _mm_cmpeq_epi8(bytes, bracket_));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(bytes, graveAccent_));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(bytes, semicolon_));
        stops = _mm_or_si128(stops, _mm_and_si128(_mm_cmpeq_epi8(bytes, minus_), _mm_cmpeq_epi8(next, minus_)));
        stops = _mm_or_si128(stops, _mm_and_si128(_mm_cmpeq_epi8(bytes, slash_), _mm_cmpeq_epi8(next, star_)));
        // Signed: bytes from 0x80 on compare below the space too.
        stops = _mm_or_si128(stops, _mm_cmplt_epi8(bytes, space_));
        const __m128i spaces = _mm_cmpeq_epi8(bytes, space_);
        const __m128i before = _mm_or_si128(_mm_slli_si128(spaces, 1), afterSpace ? firstByte_ : _mm_setzero_si128());
        stops = _mm_or_si128(stops, _mm_and_si128(spaces, before));

        const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(bytes, beforeA_), _mm_cmplt_epi8(bytes, afterZ_));
        const __m128i upper = _mm_sub_epi8(bytes, _mm_and_si128(lower, caseBit_));
        return {static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(content, stops))),
                _mm_or_si128(_mm_and_si128(content, mask_), _mm_andnot_si128(content, upper)),
                (_mm_movemask_epi8(inside) & 0x8000) != 0};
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
    const __m128i star_ = _mm_set1_epi8('*');
    const __m128i beforeA_ = _mm_set1_epi8('a' - 1);
    const __m128i afterZ_ = _mm_set1_epi8('z' + 1);
    const __m128i caseBit_ = _mm_set1_epi8(0x20);
    const __m128i mask_ = _mm_set1_epi8(maskCharacter);
    const __m128i ones_ = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i firstByte_ = _mm_cvtsi32_si128(0xFF);
};
#endif

// Where the first `c` at or after `from` is, or `end`.
inline const char *findByte(const char *from, const char *end, char c)
{
    const void *hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return hit ? static_cast<const char *>(hit) : end;
}

} // namespace

StatementParser::Lexer::Lexer(std::string_view sql, Callback callback, bool keepSemicolons)
    : sql_(sql)
    , callback_(std::move(callback))
    , keepSemicolons_(keepSemicolons)
{
}

// Every delimiter the scanner looks for is an ASCII character, and in UTF-8
// no byte of another character equals one; so the scanner reads bytes, and
// its statements end exactly where SQLite's tokenizer ends them, whatever
// marks or other characters stand around a quote or a semicolon.
//
// Beside the classification text it builds the text that the kind tests read
// (upper-cased, literals and quoted names masked; see ClassificationText), at
// the same offsets, so that the statement is not read a second time to
// classify it.
void StatementParser::Lexer::scan()
{
    if (state_ == State::stop)
        return;

    const std::size_t size = sql_.size();
    const char *const data = sql_.data();
    const char *const end = data + size;
    // The classification text of the current segment, and `kindText` bytes
    // further on the text for the kind tests. No segment's text is longer
    // than the segment, so each half holds any of them (with room for the
    // last sixteen-byte store); both are written through a plain pointer (a
    // store through a char pointer could alias any variable that lives in
    // memory) and handed over once per segment.
    const std::size_t kindText = size + 16;
    const auto output = std::make_unique_for_overwrite<char[]>(2 * kindText);
    char *const out = output.get();
    char *write = out;
    // Whether the segment holds a character outside ASCII outside literals
    // and quoted names, which needs the full Unicode upper-case mapping.
    bool wide = false;
    std::size_t segmentStart = lastSemicolonEnd_;
    State state = state_;

    const auto put = [&](char c, char kind) {
        write[0] = c;
        write[kindText] = kind;
        ++write;
    };
    // Every run of white space, and every comment, is one space, so that the
    // kind tests, which look for single spaces, see them as word gaps.
    const auto gap = [&] {
        if (write != out && write[-1] != ' ')
            put(' ', ' ');
    };
    const auto endSegment = [&](std::size_t segmentEnd) {
        const std::string_view text = trimmed(std::string_view(out, static_cast<std::size_t>(write - out)));
        if (!text.empty()) {
            current_.stmt.assign(text);
            current_.classification = wide ? std::string_view() : std::string_view(text.data() + kindText, text.size());
            current_.start = segmentStart;
            current_.end = segmentEnd;
            callback_(current_);
        }
        write = out;
        wide = false;
    };
    // Copies up to and including the next `close`, or the rest of the text;
    // the kind tests read the bytes before it as masked.
    const auto copyThrough = [&](const char *from, char close) {
#ifdef __SSE2__
        const __m128i closer = _mm_set1_epi8(close);
        const __m128i mask = _mm_set1_epi8(maskCharacter);
        while (end - from >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(write), bytes);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(write + kindText), mask);
            const auto closers = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, closer)));
            if (closers != 0) {
                const auto count = static_cast<unsigned>(__builtin_ctz(closers));
                write += count;
                put(close, close);
                return from + count + 1;
            }
            write += 16;
            from += 16;
        }
#endif
        const char *stop = findByte(from, end, close);
        const auto count = static_cast<std::size_t>(stop - from);
        std::memcpy(write, from, count);
        std::memset(write + kindText, maskCharacter, count);
        write += count;
        if (stop == end)
            return end;
        put(close, close);
        return stop + 1;
    };

#ifdef __SSE2__
    const PlainText plainText;
#endif
    const char *p = data;
    while (p < end) {
        switch (state) {
        case State::commentSingleLine: {
            // SQLite ends a "--" comment at a line feed, which goes with it.
            const char *lineFeed = findByte(p, end, '\n');
            p = lineFeed < end ? lineFeed + 1 : end;
            state = State::valid;
            break;
        }
        case State::commentMultiline: {
            // The closing "*/" is looked for after the opening "/*".
            const char *star = findByte(p, end, '*');
            while (star < end && (star + 1 == end || star[1] != '/'))
                star = findByte(star + 1, end, '*');
            p = star < end ? star + 2 : end;
            state = State::valid;
            break;
        }
        case State::inStringLiteral:
            // A doubled quote closes the literal and opens it again at once.
            p = copyThrough(p, '\'');
            state = State::valid;
            break;
        case State::inKeywordDoubleQuote:
            p = copyThrough(p, '"');
            state = State::valid;
            break;
        case State::inKeywordBracket:
            p = copyThrough(p, ']');
            state = State::valid;
            break;
        case State::inKeywordGraveAccent:
            p = copyThrough(p, '`');
            state = State::valid;
            break;
        case State::valid: {
#ifdef __SSE2__
            // Sixteen bytes at a time while the text lasts (one byte more is
            // read); the output never runs ahead of the input, so the buffer
            // holds the stores.
            bool inLiteral = false;
            while (end - p > 16) {
                const PlainText::Block block = plainText(p, inLiteral, write != out && write[-1] == ' ');
                _mm_storeu_si128(reinterpret_cast<__m128i *>(write), _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(write + kindText), block.kindText);
                if (block.stops == 0) {
                    write += 16;
                    p += 16;
                    inLiteral = block.endsInLiteral;
                    continue;
                }
                // A stop lies outside every literal.
                const auto count = static_cast<unsigned>(__builtin_ctz(block.stops));
                write += count;
                p += count;
                inLiteral = false;
                break;
            }
            if (inLiteral) {
                state = State::inStringLiteral;
                break;
            }
            if (p >= end)
                break;
#endif
            const char c = *p;
            switch (byteClasses[static_cast<unsigned char>(c)]) {
            case ordinaryByte:
                put(c, upperAscii(c));
                ++p;
                break;
            case spaceByte:
                gap();
                ++p;
                while (p < end && byteClasses[static_cast<unsigned char>(*p)] == spaceByte)
                    ++p;
                break;
            case otherByte: {
                std::size_t next;
                const UChar32 decoded = decodeAt(sql_, static_cast<std::size_t>(p - data), next);
                const char *const after = data + next;
                if (isOtherSpace(decoded)) {
                    gap();
                } else {
                    wide = true;
                    for (; p < after; ++p)
                        put(*p, *p);
                }
                p = after;
                break;
            }
            case quoteByte:
                put(c, c);
                ++p;
                state = State::inStringLiteral;
                break;
            case doubleQuoteByte:
                put(c, c);
                ++p;
                state = State::inKeywordDoubleQuote;
                break;
            case bracketByte:
                put(c, c);
                ++p;
                state = State::inKeywordBracket;
                break;
            case graveAccentByte:
                put(c, c);
                ++p;
                state = State::inKeywordGraveAccent;
                break;
            case semicolonByte: {
                ++p;
                const auto semicolonEnd = static_cast<std::size_t>(p - data);
                endSegment(semicolonEnd);
                lastSemicolonEnd_ = semicolonEnd;
                if (keepSemicolons_)
                    semis_.push_back(semicolonEnd);
                segmentStart = semicolonEnd;
                break;
            }
            case minusByte:
            case slashByte:
                if (p + 1 < end && p[1] == (c == '-' ? '-' : '*')) {
                    gap();
                    p += 2;
                    state = c == '-' ? State::commentSingleLine : State::commentMultiline;
                } else {
                    put(c, c);
                    ++p;
                }
                break;
            }
            break;
        }
        case State::stop:
            return;
        }
    }

    state_ = State::stop;
    endSegment(size);
}
