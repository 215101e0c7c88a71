/*
 * Walks the text with repeated forward searches and keeps the hits that pass the optional
 * whole-word test. How far the search position moves after a hit depends on whether the hit was
 * kept.
 */
#include "TextSearch.h"

namespace {

bool isWordCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == u'_';
}

bool isWholeWord(QStringView text, qsizetype start, qsizetype length)
{
    const qsizetype end = start + length;
    return (start == 0 || !isWordCharacter(text[start - 1])) && (end >= text.size() || !isWordCharacter(text[end]));
}

} // namespace

std::vector<qsizetype> TextSearch::findAll(QStringView text, QStringView needle, Options options,
                                           const std::atomic_bool *stop)
{
    std::vector<qsizetype> starts;
    if (needle.isEmpty())
        return starts;
    const Qt::CaseSensitivity sensitivity = options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype from = 0;
    // Looked at in slices, so that a stop is seen soon in a long text.
    constexpr qsizetype checkEvery = 64;
    qsizetype sinceCheck = 0;
    // A needle longer than the text makes the bound negative, so the loop is never entered.
    while (from <= text.size() - needle.size()) {
        const qsizetype at = text.indexOf(needle, from, sensitivity);
        if (at < 0)
            break;
        if (!options.wholeWord || isWholeWord(text, at, needle.size())) {
            starts.push_back(at);
            from = at + needle.size();
        } else {
            // A rejected hit may overlap a good one, so the position moves by one unit only. With
            // needle "a a" in "ba a a", the hit at 1 fails because of the "b", and the one at 3 is
            // still found.
            from = at + 1;
        }
        if (stop && ++sinceCheck == checkEvery) {
            sinceCheck = 0;
            if (stop->load(std::memory_order_relaxed))
                break;
        }
    }
    return starts;
}
