#pragma once

#include "sqlparser/TextStorage.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A text storage for tests: keeps a text with attributes per UTF-16 unit and
// records every call the highlighter makes, in order.
class RecordingTextStorage : public TextStorage {
public:
    enum class CallKind { string, attributedSubstring, setAttributes, removeAttribute, beginEditing, endEditing };

    struct Call {
        CallKind kind;
        Utf16Range range{};
        std::optional<TextAttributes> attributes{};
        std::optional<TextAttributeName> name{};

        friend bool operator==(const Call &, const Call &) = default;
    };

    explicit RecordingTextStorage(std::u16string text = {});

    [[nodiscard]] std::u16string string() const override;
    [[nodiscard]] AttributedText attributedSubstring(Utf16Range range) const override;
    void setAttributes(const std::optional<TextAttributes> &attributes, Utf16Range range) override;
    void removeAttribute(TextAttributeName name, Utf16Range range) override;
    void beginEditing() override;
    void endEditing() override;

    // Replaces `length` units at `location` by `replacement`, as an editor
    // edit does: the new units have no attributes.
    void replace(std::size_t location, std::size_t length, const std::u16string &replacement);

    [[nodiscard]] const std::u16string &text() const { return text_; }
    [[nodiscard]] const std::vector<Call> &calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    [[nodiscard]] const TextAttributes &attributesAt(std::size_t index) const { return attributes_.at(index); }
    // Set on every unit, to see which attributes survive a colouring.
    void fill(const TextAttributes &attributes);

    // Readable failure messages: "setAttributes {7, 1} foregroundColor=number".
    friend void PrintTo(const Call &call, std::ostream *stream);

private:
    std::u16string text_;
    std::vector<TextAttributes> attributes_;
    mutable std::vector<Call> calls_;
};
