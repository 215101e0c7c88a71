/*
 * Turns attribute sets into character formats and numbers them by their place in a vector. A
 * lookup computes a 64-bit key for the set, scans the entries for the same key and an equal set,
 * and appends a new entry when none matches. Entries are neither removed nor reordered, so an
 * index stays valid as long as its cache.
 */
#include "CharFormatCache.h"

#include <QColor>
#include <QString>

#include <string>
#include <variant>

namespace {

// A missing value or one that is not a colour gives an invalid QColor, which makeFormat tests
// before setting anything.
QColor colourOf(const TextAttributeValue *value)
{
    if (const auto *colour = value ? std::get_if<TextColor>(value) : nullptr)
        return QColor(colour->red, colour->green, colour->blue, colour->alpha);
    return {};
}

std::uint64_t packed(const TextAttributeValue *value)
{
    if (!value)
        return 0;
    // Adding 1 keeps a present value apart from an absent one: a colour with all four parts 0
    // packs to 1, not 0. The number -1 wraps to 0, which costs only a set comparison.
    if (const auto *colour = std::get_if<TextColor>(value))
        return (std::uint64_t(colour->red) << 24 | std::uint64_t(colour->green) << 16 |
                std::uint64_t(colour->blue) << 8 | colour->alpha) + 1;
    if (const auto *number = std::get_if<std::int64_t>(value))
        return std::uint64_t(*number) + 1;
    return std::hash<std::string>{}(std::get<std::string>(*value)) | 1;
}

// Tells most different sets apart with one comparison; equal keys are
// confirmed by comparing the sets.
std::uint64_t keyOf(const TextAttributes &attributes)
{
    std::uint64_t key = 0;
    for (std::size_t name = 0; name < textAttributeNameCount; ++name)
        key = key * 1000003u ^ packed(attributes.find(TextAttributeName(name)));
    return key;
}

} // namespace

CharFormatCache::CharFormatCache()
{
    static std::uint64_t generations = 0; // GUI thread
    // Counting starts at 1, so a generation of 0, as in a line's fresh record, matches no cache.
    m_generation = ++generations;
}

int CharFormatCache::indexOf(const TextAttributes &attributes)
{
    const std::uint64_t key = keyOf(attributes);
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        const Entry &entry = m_entries[index];
        if (entry.key == key && entry.attributes == attributes)
            return entry.format.isEmpty() ? -1 : int(index);
    }
    // Sets that draw nothing are stored too, so asking again finds the entry instead of making the
    // format anew.
    m_entries.push_back({key, attributes, makeFormat(attributes)});
    return m_entries.back().format.isEmpty() ? -1 : int(m_entries.size() - 1);
}

QTextCharFormat CharFormatCache::makeFormat(const TextAttributes &attributes)
{
    QTextCharFormat format;
    if (const QColor colour = colourOf(attributes.find(TextAttributeName::foregroundColor)); colour.isValid())
        format.setForeground(colour);
    const auto *link = attributes.find(TextAttributeName::link);
    const auto *style = attributes.find(TextAttributeName::underlineStyle);
    // A style that is missing or not a number counts as 0, which leaves the underline to the link,
    // if there is one.
    const std::int64_t underline = style && std::holds_alternative<std::int64_t>(*style) ? std::get<std::int64_t>(*style) : 0;
    if (underline != 0) {
        // The style is a set of bits: the dot bit chooses the dotted line, and any other non-zero
        // value gives a single one.
        format.setUnderlineStyle((underline & textUnderlinePatternDot) ? QTextCharFormat::DotLine
                                                                        : QTextCharFormat::SingleUnderline);
    } else if (link) {
        // A link is drawn underlined, as the desktop draws links.
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    }
    // Set independently of the style, so it colours a link's underline as well.
    if (const QColor colour = colourOf(attributes.find(TextAttributeName::underlineColor)); colour.isValid())
        format.setUnderlineColor(colour);
    if (link && std::holds_alternative<std::string>(*link)) {
        format.setAnchor(true);
        format.setAnchorHref(QString::fromStdString(std::get<std::string>(*link)));
    }
    if (const auto *tip = attributes.find(TextAttributeName::toolTip); tip && std::holds_alternative<std::string>(*tip))
        format.setToolTip(QString::fromStdString(std::get<std::string>(*tip)));
    return format;
}
