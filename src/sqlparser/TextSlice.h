#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// A read-only slice of a shared UTF-8 text. Copying a slice shares the text;
// the text stays alive as long as one slice of it does and is never written.
// Slices may be read from any thread.
class TextSlice {
public:
    TextSlice() = default;
    // A slice over the whole of a new shared copy of `text`.
    explicit TextSlice(std::string text);
    // A slice of `storage` over [offset, offset + length), clamped to its end.
    TextSlice(std::shared_ptr<const std::string> storage, std::size_t offset, std::size_t length);

    [[nodiscard]] std::string_view view() const noexcept;
    [[nodiscard]] std::string str() const { return std::string(view()); }
    [[nodiscard]] std::size_t size() const noexcept { return length_; }
    [[nodiscard]] bool empty() const noexcept { return length_ == 0; }
    // The shared text this slice reads; null for the empty slice.
    [[nodiscard]] const std::shared_ptr<const std::string> &storage() const noexcept { return storage_; }

    friend bool operator==(const TextSlice &a, const TextSlice &b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const TextSlice &a, std::string_view b) noexcept { return a.view() == b; }

private:
    std::shared_ptr<const std::string> storage_;
    std::size_t offset_ = 0;
    std::size_t length_ = 0;
};
