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

// Upper-cases `utf8` into bytes_ when it is pure ASCII (which upper-cases
// to ASCII under the full mapping and is already in canonical composition),
// eight bytes at a time, and notes line breaks on the way. False when a byte
// outside ASCII turns up.
bool ClassificationText::upperCaseAscii(std::string_view utf8)
{
    const std::size_t size = utf8.size();
    const char *in = utf8.data();
    char *out = allocateBytes(size);
    std::size_t i = 0;
#ifdef __SSE2__
    {
        // Sixteen bytes at a time; signed compares keep bytes from 0x80 on
        // out of both ranges, and any of them stops the ASCII path.
        __m128i breaks = _mm_setzero_si128();
        bool plain = true;
        const auto block = [&](const char *from, char *to) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
            plain = plain && _mm_movemask_epi8(bytes) == 0;
            const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('a' - 1)),
                                                _mm_cmplt_epi8(bytes, _mm_set1_epi8('z' + 1)));
            breaks = _mm_or_si128(breaks, _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x09)),
                                                        _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x0E))));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to),
                             _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8(0x20))));
        };
        if (size < 16) {
            // Zero bytes are neither letters, line breaks nor outside ASCII.
            alignas(16) char padded[16] = {};
            alignas(16) char upper[16];
            std::memcpy(padded, in, size);
            block(padded, upper);
            std::memcpy(out, upper, size);
        } else {
            for (; i + 16 <= size; i += 16) {
                block(in + i, out + i);
                if (!plain)
                    return false;
            }
            // The last block overlaps the one before; it reads the input, so
            // writing its bytes again changes nothing.
            if (i < size)
                block(in + size - 16, out + size - 16);
        }
        if (!plain)
            return false;
        hasLineTerminator_ = _mm_movemask_epi8(breaks) != 0;
        return true;
    }
#else
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    std::uint64_t lineBreaks = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        if (word & highBits)
            return false;
        // Per byte b < 0x80 the sums stay below 0x100: the high bit of each
        // tells whether b reached the bound.
        const std::uint64_t aOrAbove = word + (0x80 - 'a') * ones;
        const std::uint64_t aboveZ = word + (0x80 - 'z' - 1) * ones;
        const std::uint64_t lower = aOrAbove & ~aboveZ & highBits;
        const std::uint64_t lfOrAbove = word + (0x80 - 0x0A) * ones;
        const std::uint64_t aboveCr = word + (0x80 - 0x0D - 1) * ones;
        lineBreaks |= lfOrAbove & ~aboveCr & highBits;
        word -= lower >> 2;
        std::memcpy(out + i, &word, 8);
    }
    for (; i < size; ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (c >= 0x80)
            return false;
        lineBreaks |= c >= 0x0A && c <= 0x0D;
        out[i] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 0x20 : c);
    }
    hasLineTerminator_ = lineBreaks != 0;
    return true;
#endif
}

ClassificationText::ClassificationText(std::string_view utf8)
{
    // The pattern engine counts in int32_t. The kinds are decided near the
    // start of a text, and SQLite itself refuses statements this long.
    utf8 = utf8.substr(0, static_cast<std::size_t>(INT32_MAX));
    ascii_ = upperCaseAscii(utf8);
    if (ascii_)
        return;
    large_.reset();
    length_ = 0;
    wide_ = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    wide_.toUpper(icu::Locale::getRoot());
    if (const icu::Normalizer2 *normalizer = nfc()) {
        UErrorCode status = U_ZERO_ERROR;
        if (!normalizer->isNormalized(wide_, status) && U_SUCCESS(status)) {
            icu::UnicodeString composed = normalizer->normalize(wide_, status);
            if (U_SUCCESS(status))
                wide_ = std::move(composed);
        }
    }
    wideReady_ = true;
    const std::u16string_view text = wideView();
    hasLineTerminator_ = std::any_of(text.begin(), text.end(), isLineTerminator);
}

const icu::UnicodeString &ClassificationText::upper() const
{
    if (!wideReady_) {
        wide_ = icu::UnicodeString::fromUTF8(icu::StringPiece(bytes(), static_cast<int32_t>(length_)));
        wideReady_ = true;
    }
    return wide_;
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
        result.wide_ = wide_.tempSubString(static_cast<int32_t>(offset));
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
