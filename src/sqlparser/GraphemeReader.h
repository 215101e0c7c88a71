#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

// Reads a UTF-8 text as a sequence of user-perceived characters (extended
// grapheme clusters), each with its byte range and a code that says which
// character it is up to canonical equivalence: U+037E reads as ';', U+1FEF
// as '`'. Reading is random access, in any order. ASCII takes a fast path; ICU's character break rules decide
// wherever a non-ASCII character is involved. Owned by one thread.
class GraphemeReader {
public:
    struct Character {
        std::size_t start = 0;
        std::size_t end = 0;
        // An ASCII character (0..0x7F) or one of the codes below.
        char32_t code = 0;
    };
    // A carriage return followed by a line feed: one character.
    static constexpr char32_t crlf = 0x110000;
    // White space outside ASCII (NEL and the separators Zs, Zl, Zp).
    static constexpr char32_t otherSpace = 0x110001;
    // Any other character outside ASCII, or a character with marks.
    static constexpr char32_t other = 0x110002;

    explicit GraphemeReader(std::string_view text);
    ~GraphemeReader();
    GraphemeReader(const GraphemeReader &) = delete;
    GraphemeReader &operator=(const GraphemeReader &) = delete;

    [[nodiscard]] std::size_t size() const noexcept { return text_.size(); }
    // The character that starts at byte `start` (< size()). Starting inside
    // a character yields the rest of it.
    [[nodiscard]] Character at(std::size_t start)
    {
        // Nothing joins a control character, and an ASCII character followed
        // by ASCII stands alone.
        const auto lead = static_cast<unsigned char>(text_[start]);
        if (lead < 0x80) {
            if (start + 1 >= text_.size())
                return {start, start + 1, lead};
            const auto following = static_cast<unsigned char>(text_[start + 1]);
            if (lead == '\r' && following == '\n')
                return {start, start + 2, crlf};
            if (following < 0x80 || lead < 0x20 || lead == 0x7F)
                return {start, start + 1, lead};
        }
        return clusterAt(start);
    }

    // Space, tab, LF, VT, FF, CR, CR LF and `otherSpace`.
    [[nodiscard]] static bool isWhiteSpace(char32_t code) noexcept
    {
        return code == ' ' || (code >= '\t' && code <= '\r') || code == crlf || code == otherSpace;
    }

private:
    struct Breaks;
    [[nodiscard]] Character clusterAt(std::size_t start);
    [[nodiscard]] std::size_t icuBoundaryAfter(std::size_t offset);
    [[nodiscard]] std::size_t codePointEnd(std::size_t offset) const;
    [[nodiscard]] char32_t codeOf(std::size_t start, std::size_t end) const;

    std::string_view text_;
    std::unique_ptr<Breaks> breaks_;
};
