#include "ClassificationText.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool isLineTerminator(char16_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

const icu::Normalizer2 *nfc()
{
    // ICU hands out a process-wide singleton; fetched once.
    static const icu::Normalizer2 *instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2 *normalizer = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? normalizer : nullptr;
    }();
    return instance;
}

UChar32 codePointAt(std::u16string_view text, std::size_t offset)
{
    char16_t lead = text[offset];
    if (U16_IS_LEAD(lead) && offset + 1 < text.size() && U16_IS_TRAIL(text[offset + 1]))
        return U16_GET_SUPPLEMENTARY(lead, text[offset + 1]);
    return lead;
}

UChar32 codePointBefore(std::u16string_view text, std::size_t offset)
{
    char16_t trail = text[offset - 1];
    if (U16_IS_TRAIL(trail) && offset >= 2 && U16_IS_LEAD(text[offset - 2]))
        return U16_GET_SUPPLEMENTARY(text[offset - 2], trail);
    return trail;
}

bool equalAt(std::u16string_view text, std::size_t offset, std::string_view literal)
{
    if (offset > text.size() || text.size() - offset < literal.size())
        return false;
    return std::equal(literal.begin(), literal.end(), text.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char a, char16_t b) { return static_cast<unsigned char>(a) == b; });
}

std::size_t findWide(std::u16string_view text, std::string_view literal, std::size_t from)
{
    if (literal.empty())
        return from <= text.size() ? from : ClassificationText::npos;
    const char16_t first = static_cast<unsigned char>(literal.front());
    for (std::size_t i = text.find(first, from); i != ClassificationText::npos; i = text.find(first, i + 1)) {
        if (text.size() - i < literal.size())
            break;
        if (equalAt(text, i, literal))
            return i;
    }
    return ClassificationText::npos;
}

std::size_t rfindWide(std::u16string_view text, std::string_view literal, std::size_t lastStart)
{
    if (literal.empty() || text.size() < literal.size())
        return ClassificationText::npos;
    std::size_t i = std::min(lastStart, text.size() - literal.size());
    const char16_t first = static_cast<unsigned char>(literal.front());
    for (i = text.rfind(first, i); i != ClassificationText::npos; i = i == 0 ? ClassificationText::npos : text.rfind(first, i - 1)) {
        if (equalAt(text, i, literal))
            return i;
    }
    return ClassificationText::npos;
}

// Searches for the literal's first character other than a leading space
// (spaces are common), then compares the rest in place.
std::size_t findAscii(std::string_view text, std::string_view literal, std::size_t from)
{
    if (literal.empty())
        return from <= text.size() ? from : ClassificationText::npos;
    const std::size_t anchor = literal.size() > 1 && literal.front() == ' ' ? 1 : 0;
    const char key = literal[anchor];
    const std::size_t size = text.size();
    if (size < literal.size() || from > size - literal.size())
        return ClassificationText::npos;
    const char *data = text.data();
    const std::size_t lastStart = size - literal.size();
    std::size_t i = from + anchor;
    while (i <= lastStart + anchor) {
        const void *hit = std::memchr(data + i, key, lastStart + anchor + 1 - i);
        if (!hit)
            return ClassificationText::npos;
        const std::size_t start = static_cast<std::size_t>(static_cast<const char *>(hit) - data) - anchor;
        std::size_t k = 0;
        while (k < literal.size() && data[start + k] == literal[k])
            ++k;
        if (k == literal.size())
            return start;
        i = start + anchor + 1;
    }
    return ClassificationText::npos;
}

} // namespace

namespace {

// What stands in the place of every byte inside a string literal or a quoted
// name: no kind test looks for it, and it is neither a space nor a line break.
constexpr char maskCharacter = '_';

enum class Quoting : unsigned char { none, literal, doubleQuote, bracket, graveAccent };

constexpr char closerOf(Quoting quoting)
{
    switch (quoting) {
    case Quoting::literal:
        return '\'';
    case Quoting::doubleQuote:
        return '"';
    case Quoting::bracket:
        return ']';
    case Quoting::graveAccent:
        return '`';
    case Quoting::none:
        break;
    }
    return '\0';
}

constexpr Quoting openedBy(unsigned char c)
{
    switch (c) {
    case '\'':
        return Quoting::literal;
    case '"':
        return Quoting::doubleQuote;
    case '[':
        return Quoting::bracket;
    case '`':
        return Quoting::graveAccent;
    default:
        return Quoting::none;
    }
}

// Masks the bytes of in[from, to) inside literals and quoted names into
// out[from, to), upper-casing the ASCII outside them when `upperCase` is set.
// A doubled quote closes a literal and opens it again, as in SQLite's
// tokenizer. With `asciiOnly`, stops and answers false at a byte outside
// ASCII that stands outside a literal or quoted name.
template <bool upperCase, bool asciiOnly>
bool maskBytes(const char *in, char *out, std::size_t from, std::size_t to, Quoting &quoting, bool &lineBreak)
{
    for (std::size_t i = from; i < to; ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (quoting != Quoting::none) {
            if (c == static_cast<unsigned char>(closerOf(quoting))) {
                quoting = Quoting::none;
                out[i] = static_cast<char>(c);
            } else {
                out[i] = maskCharacter;
            }
            continue;
        }
        if (asciiOnly && c >= 0x80)
            return false;
        quoting = openedBy(c);
        lineBreak = lineBreak || (c >= 0x0A && c <= 0x0D);
        out[i] = static_cast<char>(upperCase && c >= 'a' && c <= 'z' ? c - 0x20 : c);
    }
    return true;
}

} // namespace

// Masks and upper-cases `utf8` into the byte buffer when every byte outside
// literals and quoted names is ASCII (which upper-cases to ASCII under the
// full mapping and is already in canonical composition), and notes line
// breaks outside literals on the way. False when a byte outside ASCII turns
// up outside them.
bool ClassificationText::maskAndUpperCaseAscii(std::string_view utf8)
{
    const std::size_t size = utf8.size();
    const char *in = utf8.data();
    char *out = allocateBytes(size);
    Quoting quoting = Quoting::none;
    bool lineBreak = false;
#ifdef __SSE2__
    std::size_t i = 0;
    // Sixteen bytes at a time. In plain text and in literals, a block whose
    // only quotes are single quotes is decided at once: a byte lies inside a
    // literal when an odd number of quotes stands before it, counting from a
    // literal that the block begins in. In a quoted name, a block without its
    // closing character is all inside. Any other block goes byte by byte.
    const __m128i quote = _mm_set1_epi8('\'');
    const __m128i doubleQuote = _mm_set1_epi8('"');
    const __m128i bracket = _mm_set1_epi8('[');
    const __m128i graveAccent = _mm_set1_epi8('`');
    const __m128i mask = _mm_set1_epi8(maskCharacter);
    const __m128i ones = _mm_set1_epi8(static_cast<char>(0xFF));
    __m128i breaks = _mm_setzero_si128();
    // The `count` (at most 16) bytes at `from` into `to`; 16 bytes are read
    // and written.
    const auto block = [&](const char *from, char *to, std::size_t count) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        if (quoting == Quoting::none || quoting == Quoting::literal) {
            const __m128i others = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, doubleQuote), _mm_cmpeq_epi8(bytes, bracket)),
                                                _mm_cmpeq_epi8(bytes, graveAccent));
            if (_mm_movemask_epi8(others) == 0) {
                const __m128i quotes = _mm_cmpeq_epi8(bytes, quote);
                // Per byte, the parity of the quotes up to it, inclusive.
                __m128i inside = _mm_xor_si128(quotes, _mm_slli_si128(quotes, 1));
                inside = _mm_xor_si128(inside, _mm_slli_si128(inside, 2));
                inside = _mm_xor_si128(inside, _mm_slli_si128(inside, 4));
                inside = _mm_xor_si128(inside, _mm_slli_si128(inside, 8));
                if (quoting == Quoting::literal)
                    inside = _mm_xor_si128(inside, ones);
                const __m128i content = _mm_andnot_si128(quotes, inside);
                const auto contentBits = static_cast<unsigned>(_mm_movemask_epi8(content));
                if ((static_cast<unsigned>(_mm_movemask_epi8(bytes)) & ~contentBits) != 0)
                    return false;
                // Signed compares keep bytes from 0x80 on out of both ranges.
                const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('a' - 1)),
                                                    _mm_cmplt_epi8(bytes, _mm_set1_epi8('z' + 1)));
                const __m128i upper = _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(to),
                                 _mm_or_si128(_mm_and_si128(content, mask), _mm_andnot_si128(content, upper)));
                const __m128i lineBreaks = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x09)),
                                                         _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x0E)));
                breaks = _mm_or_si128(breaks, _mm_andnot_si128(content, lineBreaks));
                quoting = (_mm_movemask_epi8(inside) & 0x8000) != 0 ? Quoting::literal : Quoting::none;
                return true;
            }
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(closerOf(quoting)))) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to), mask);
            return true;
        }
        return maskBytes<true, true>(from, to, 0, count, quoting, lineBreak);
    };
    for (; i + 16 <= size; i += 16) {
        if (!block(in + i, out + i, 16))
            return false;
    }
    if (i < size) {
        // The last bytes through a zero-padded block: zero bytes are neither
        // quotes, line breaks nor outside ASCII, and change no quoting.
        alignas(16) char padded[16] = {};
        alignas(16) char result[16];
        std::memcpy(padded, in + i, size - i);
        if (!block(padded, result, size - i))
            return false;
        std::memcpy(out + i, result, size - i);
    }
    lineBreak = lineBreak || _mm_movemask_epi8(breaks) != 0;
#else
    if (!maskBytes<true, true>(in, out, 0, size, quoting, lineBreak))
        return false;
#endif
    hasLineTerminator_ = lineBreak;
    return true;
}

ClassificationText::ClassificationText(std::string_view utf8)
{
    // The pattern engine counts in int32_t. The kinds are decided near the
    // start of a text, and SQLite itself refuses statements this long.
    utf8 = utf8.substr(0, static_cast<std::size_t>(INT32_MAX));
    ascii_ = maskAndUpperCaseAscii(utf8);
    if (ascii_)
        return;
    large_.reset();
    length_ = 0;
    std::string masked(utf8.size(), '\0');
    Quoting quoting = Quoting::none;
    bool lineBreak = false;
    (void)maskBytes<false, false>(utf8.data(), masked.data(), 0, utf8.size(), quoting, lineBreak);
    wide_ = icu::UnicodeString::fromUTF8(icu::StringPiece(masked.data(), static_cast<int32_t>(masked.size())));
    wide_->toUpper(icu::Locale::getRoot());
    if (const icu::Normalizer2 *normalizer = nfc()) {
        UErrorCode status = U_ZERO_ERROR;
        if (!normalizer->isNormalized(*wide_, status) && U_SUCCESS(status)) {
            icu::UnicodeString composed = normalizer->normalize(*wide_, status);
            if (U_SUCCESS(status))
                wide_ = std::move(composed);
        }
    }
    wideReady_ = true;
    const std::u16string_view text = wideView();
    hasLineTerminator_ = std::any_of(text.begin(), text.end(), isLineTerminator);
}

ClassificationText ClassificationText::prepared(std::string_view text)
{
    ClassificationText result;
    text = text.substr(0, static_cast<std::size_t>(INT32_MAX));
    std::memcpy(result.allocateBytes(text.size()), text.data(), text.size());
    return result;
}

const icu::UnicodeString &ClassificationText::upper() const
{
    if (!wideReady_) {
        wide_ = icu::UnicodeString::fromUTF8(icu::StringPiece(bytes(), static_cast<int32_t>(length_)));
        wideReady_ = true;
    }
    return *wide_;
}

ClassificationText ClassificationText::tail(std::size_t offset) const
{
    ClassificationText result;
    offset = std::min(offset, size());
    result.ascii_ = ascii_;
    if (ascii_) {
        const std::string_view rest = asciiView().substr(offset);
        std::copy(rest.begin(), rest.end(), result.allocateBytes(rest.size()));
        result.hasLineTerminator_ = std::any_of(rest.begin(), rest.end(), [](char c) { return c >= 0x0A && c <= 0x0D; });
    } else {
        result.wide_ = wide_->tempSubString(static_cast<int32_t>(offset));
        result.wideReady_ = true;
        const std::u16string_view text = result.wideView();
        result.hasLineTerminator_ = std::any_of(text.begin(), text.end(), isLineTerminator);
    }
    return result;
}

char *ClassificationText::allocateBytes(std::size_t length)
{
    length_ = length;
    if (length <= small_.size()) {
        large_.reset();
        return small_.data();
    }
    large_ = std::make_unique_for_overwrite<char[]>(length);
    return large_.get();
}

bool ClassificationText::matchesWideAt(std::size_t offset, std::string_view literal) const
{
    return equalAt(wideView(), offset, literal);
}

std::size_t ClassificationText::find(std::string_view literal, std::size_t from) const
{
    if (ascii_) {
        if (from == 0) {
            // Several tests search the same text for these from the start.
            std::size_t m = markers_.size();
            switch (literal.size()) {
            case 7:
                m = std::memcmp(literal.data(), " LIMIT ", 7) == 0 ? 0 : m;
                break;
            case 11:
                m = std::memcmp(literal.data(), " RETURNING ", 11) == 0 ? 1 : m;
                break;
            case 12:
                m = std::memcmp(literal.data(), "DELETE FROM ", 12) == 0 ? 2 : m;
                break;
            default:
                break;
            }
            if (m < markers_.size()) {
                if (markers_[m] == unknown)
                    markers_[m] = findAscii(asciiView(), literal, 0);
                return markers_[m];
            }
        }
        return findAscii(asciiView(), literal, from);
    }
    return findWide(wideView(), literal, from);
}

std::size_t ClassificationText::rfind(std::string_view literal, std::size_t lastStart) const
{
    if (ascii_)
        return asciiView().rfind(literal, lastStart);
    return rfindWide(wideView(), literal, lastStart);
}

bool ClassificationText::wholeAt(std::size_t offset, std::size_t length) const
{
    // ASCII characters never join; below U+0300 no character joins its
    // neighbour either (CR LF aside, which no literal holds).
    if (ascii_)
        return true;
    const std::u16string_view text = wideView();
    const std::size_t end = offset + length;
    if (end < text.size() && text[end] >= 0x300) {
        auto next = u_getIntPropertyValue(codePointAt(text, end), UCHAR_GRAPHEME_CLUSTER_BREAK);
        if (next == U_GCB_EXTEND || next == U_GCB_ZWJ || next == U_GCB_SPACING_MARK)
            return false;
    }
    if (offset > 0 && text[offset - 1] >= 0x300) {
        if (u_getIntPropertyValue(codePointBefore(text, offset), UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_PREPEND)
            return false;
    }
    return true;
}

bool ClassificationText::containsWhole(std::string_view literal, std::size_t from) const
{
    for (std::size_t i = find(literal, from); i != npos; i = find(literal, i + 1)) {
        if (wholeAt(i, literal.size()))
            return true;
    }
    return false;
}

bool ClassificationText::equals(std::string_view literal) const
{
    return size() == literal.size() && matchesAt(0, literal);
}
