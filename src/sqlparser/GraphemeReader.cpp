#include "GraphemeReader.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <climits>

namespace {

struct UTextCloser {
    void operator()(UText *text) const { utext_close(text); }
};

const icu::Normalizer2 *nfc()
{
    static const icu::Normalizer2 *instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2 *normalizer = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? normalizer : nullptr;
    }();
    return instance;
}

bool isSeparator(UChar32 c)
{
    if (c == 0x85)
        return true;
    const auto type = static_cast<UCharCategory>(u_charType(c));
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

// Making a break iterator costs far more than reading a short text, so each
// thread keeps one spare. A reader takes it while it reads (a reader made
// while another one reads on the same thread makes its own) and hands it
// back when it is done; it is reset to the next reader's text before use.
thread_local std::unique_ptr<icu::BreakIterator> spareIterator;

std::unique_ptr<icu::BreakIterator> takeIterator()
{
    if (spareIterator)
        return std::move(spareIterator);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status))
        iterator.reset();
    return iterator;
}

} // namespace

// ICU's break iterator over the text, set up only when a non-ASCII character
// turns up.
struct GraphemeReader::Breaks {
    std::unique_ptr<UText, UTextCloser> text;
    std::unique_ptr<icu::BreakIterator> iterator;

    ~Breaks()
    {
        if (iterator && !spareIterator)
            spareIterator = std::move(iterator);
    }
};

GraphemeReader::GraphemeReader(std::string_view text)
    : text_(text)
{
}

GraphemeReader::~GraphemeReader() = default;

std::size_t GraphemeReader::icuBoundaryAfter(std::size_t offset)
{
    // ICU's break iterators count in int32_t; a longer text is read by code
    // points.
    if (text_.size() > static_cast<std::size_t>(INT32_MAX))
        return codePointEnd(offset);
    if (!breaks_) {
        auto breaks = std::make_unique<Breaks>();
        UErrorCode status = U_ZERO_ERROR;
        breaks->text.reset(utext_openUTF8(nullptr, text_.data(), static_cast<int64_t>(text_.size()), &status));
        breaks->iterator = takeIterator();
        if (U_SUCCESS(status) && breaks->iterator)
            breaks->iterator->setText(breaks->text.get(), status);
        if (U_FAILURE(status) || !breaks->iterator)
            breaks->iterator.reset();
        breaks_ = std::move(breaks);
    }
    if (breaks_->iterator) {
        // Native indexes of a UTF-8 UText are byte offsets.
        const int32_t boundary = breaks_->iterator->following(static_cast<int32_t>(offset));
        if (boundary != icu::BreakIterator::DONE && static_cast<std::size_t>(boundary) > offset)
            return static_cast<std::size_t>(boundary);
    }
    return codePointEnd(offset);
}

std::size_t GraphemeReader::codePointEnd(std::size_t offset) const
{
    const std::size_t window = std::min<std::size_t>(4, text_.size() - offset);
    int32_t length = 0;
    UChar32 c;
    U8_NEXT(text_.data() + offset, length, static_cast<int32_t>(window), c);
    (void)c;
    return offset + static_cast<std::size_t>(length);
}

GraphemeReader::Character GraphemeReader::clusterAt(std::size_t start)
{
    const std::size_t end = icuBoundaryAfter(start);
    return {start, end, codeOf(start, end)};
}

char32_t GraphemeReader::codeOf(std::size_t start, std::size_t end) const
{
    if (end == start + 1 && static_cast<unsigned char>(text_[start]) < 0x80)
        return static_cast<unsigned char>(text_[start]);
    // A cluster longer than a few code points is "other" in any case.
    const std::size_t window = std::min<std::size_t>(end - start, 16);
    int32_t length = 0;
    UChar32 c;
    U8_NEXT(text_.data() + start, length, static_cast<int32_t>(window), c);
    if (start + static_cast<std::size_t>(length) != end) {
        // Several code points: a character with marks (or a longer cluster),
        // which no composition turns into a single ASCII or space character.
        return other;
    }
    if (c < 0)
        return other;
    const icu::Normalizer2 *normalizer = nfc();
    icu::UnicodeString decomposition;
    if (normalizer && normalizer->getDecomposition(c, decomposition)) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString composed = normalizer->normalize(icu::UnicodeString(c), status);
        if (U_SUCCESS(status) && composed.countChar32() == 1)
            c = composed.char32At(0);
    }
    if (c < 0x80)
        return static_cast<char32_t>(c);
    return isSeparator(c) ? otherSpace : other;
}
