/*
 * Clamps a window onto shared text at construction, so that view can cut it out directly.
 */
#include "TextSlice.h"

#include <algorithm>

TextSlice::TextSlice(std::string text)
    : storage_(std::make_shared<const std::string>(std::move(text)))
    , length_(storage_->size())
{
}

TextSlice::TextSlice(std::shared_ptr<const std::string> storage, std::size_t offset, std::size_t length)
    : storage_(std::move(storage))
{
    if (!storage_)
        return;
    offset_ = std::min(offset, storage_->size());
    // offset_ is clamped first, so the subtraction cannot wrap: 10 stored bytes with offset 8 and
    // length 5 give length 2.
    length_ = std::min(length, storage_->size() - offset_);
}

std::string_view TextSlice::view() const noexcept
{
    if (!storage_)
        return {};
    return std::string_view(*storage_).substr(offset_, length_);
}
