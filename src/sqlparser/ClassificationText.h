#pragma once

#include <unicode/unistr.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

// A statement's classification text as every kind test reads it: upper-cased
// once with the full Unicode mapping of the root locale (independent of the
// user's locale) and brought to canonical composition, so that canonically
// equivalent texts classify alike. Offsets count UTF-16 code units. Pure
// ASCII is kept as bytes (offsets agree) and only widened when a pattern
// engine needs it.
//
// Every byte inside a string literal or a quoted name (in single or double
// quotes, square brackets or grave accents) reads as "_", so that no test
// finds a keyword, a clause or a line start in one; the quotes themselves
// stay. Comments never reach a classification text.
//
// The literal tests compare whole user-perceived characters: a literal only
// matches where the text does not go on with a mark joining its last
// character, and does not begin right after a prepended mark.
//
// Made and read by one thread.
class ClassificationText {
public:
    static constexpr std::size_t npos = std::string_view::npos;

    explicit ClassificationText(std::string_view utf8);
    // A text that is already as the kind tests read it: ASCII, upper-cased,
    // masked, without line breaks (as the statement parser's scanner builds
    // it beside each statement).
    [[nodiscard]] static ClassificationText prepared(std::string_view text);

    // The text for the pattern engine.
    [[nodiscard]] const icu::UnicodeString &upper() const;
    [[nodiscard]] std::size_t size() const noexcept { return ascii_ ? length_ : static_cast<std::size_t>(wide_->length()); }
    [[nodiscard]] char16_t unitAt(std::size_t offset) const noexcept
    {
        return ascii_ ? static_cast<char16_t>(static_cast<unsigned char>(bytes()[offset])) : wide_->charAt(static_cast<int32_t>(offset));
    }
    // True when the text holds a line break of the pattern engine (LF, VT, FF,
    // CR, NEL, U+2028, U+2029); only then can "^" match after position 0 or
    // "." stop before the end.
    [[nodiscard]] bool hasLineTerminator() const noexcept { return hasLineTerminator_; }

    // Literals are ASCII.
    [[nodiscard]] bool startsWith(std::string_view literal) const
    {
        // ASCII characters never join their neighbours.
        if (ascii_)
            return matchesAt(0, literal);
        return matchesAt(0, literal) && wholeAt(0, literal.size());
    }
    [[nodiscard]] bool contains(std::string_view literal, std::size_t from = 0) const
    {
        if (ascii_)
            return find(literal, from) != npos;
        return containsWhole(literal, from);
    }
    [[nodiscard]] bool equals(std::string_view literal) const;
    // The first code-unit occurrence of `literal` at or after `from`, or npos;
    // no character-boundary check.
    [[nodiscard]] std::size_t find(std::string_view literal, std::size_t from = 0) const;
    // The last code-unit occurrence of `literal` that starts at or before
    // `lastStart`, or npos.
    [[nodiscard]] std::size_t rfind(std::string_view literal, std::size_t lastStart) const;
    // Code-unit test of `literal` at `offset`; no character-boundary check.
    [[nodiscard]] bool matchesAt(std::size_t offset, std::string_view literal) const
    {
        if (!ascii_)
            return matchesWideAt(offset, literal);
        if (offset > length_ || length_ - offset < literal.size())
            return false;
        return std::memcmp(bytes() + offset, literal.data(), literal.size()) == 0;
    }

    // Results that several kind tests share, computed once per text:
    // `compute` runs on the first request for `which` only.
    enum class Shared : std::uint8_t { limitedDelete, selectGroupEnd };
    template <class Compute>
    [[nodiscard]] std::size_t shared(Shared which, Compute compute) const
    {
        std::size_t &slot = shared_[static_cast<std::size_t>(which)];
        if (slot == unknown)
            slot = compute();
        return slot;
    }

    // The text from `offset` on, as a text of its own.
    [[nodiscard]] ClassificationText tail(std::size_t offset) const;

private:
    ClassificationText() = default;
    [[nodiscard]] bool maskAndUpperCaseAscii(std::string_view utf8);
    char *allocateBytes(std::size_t length);
    [[nodiscard]] const char *bytes() const noexcept { return large_ ? large_.get() : small_.data(); }
    [[nodiscard]] std::string_view asciiView() const noexcept { return {bytes(), length_}; }
    [[nodiscard]] bool matchesWideAt(std::size_t offset, std::string_view literal) const;
    [[nodiscard]] bool wholeAt(std::size_t offset, std::size_t length) const;
    [[nodiscard]] bool containsWhole(std::string_view literal, std::size_t from) const;
    [[nodiscard]] std::u16string_view wideView() const noexcept
    {
        return {wide_->getBuffer(), static_cast<std::size_t>(wide_->length())};
    }

    bool ascii_ = true;
    // The ASCII text: most statements fit the inline buffer.
    std::array<char, 192> small_;
    std::unique_ptr<char[]> large_;
    std::size_t length_ = 0;
    // First occurrences of the literals that several kind tests look for.
    static constexpr std::size_t unknown = npos - 1;
    mutable std::array<std::size_t, 3> markers_{unknown, unknown, unknown};
    mutable std::array<std::size_t, 2> shared_{unknown, unknown};
    // The text itself when not ASCII; otherwise built on first use of upper()
    // (most texts never need it, and making an empty one costs a call).
    mutable std::optional<icu::UnicodeString> wide_;
    mutable bool wideReady_ = false;
    bool hasLineTerminator_ = false;
};
