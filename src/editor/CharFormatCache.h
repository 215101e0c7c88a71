#pragma once

#include "sqlparser/TextAttributes.h"

#include <QTextCharFormat>

#include <cstdint>
#include <vector>

// The character format of each attribute set the highlighter hands out,
// made once per distinct set: a foreground colour, an underline with its
// colour and pattern, a link (an anchor) and a tool tip. The font attribute
// is left to the document, whose font is the editor's. GUI thread.
class CharFormatCache
{
public:
    CharFormatCache();

    // Tells caches apart: each new cache has a generation of its own, so
    // that an index of one is never taken for an index of another.
    [[nodiscard]] std::uint64_t generation() const noexcept { return m_generation; }

    // The index of the set's format; -1 for a set that has no attribute the
    // editor draws.
    [[nodiscard]] int indexOf(const TextAttributes &attributes);
    [[nodiscard]] const QTextCharFormat &format(int index) const { return m_entries[std::size_t(index)].format; }

    [[nodiscard]] static QTextCharFormat makeFormat(const TextAttributes &attributes);

private:
    struct Entry
    {
        std::uint64_t key;
        TextAttributes attributes;
        QTextCharFormat format; // empty: nothing drawn
    };

    std::uint64_t m_generation;
    std::vector<Entry> m_entries;
};
