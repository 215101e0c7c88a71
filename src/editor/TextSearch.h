#pragma once

#include <QString>
#include <QStringView>

#include <atomic>
#include <vector>

// Finding a text in the editor's text: the starts of every match, in order
// and without overlaps, compared with or without case (Unicode simple case
// folding, as QString does) and, for whole words, only where neither
// neighbour is a letter, a digit or "_". Any thread.
namespace TextSearch {

struct Options
{
    bool caseSensitive = false;
    bool wholeWord = false;

    friend bool operator==(const Options &, const Options &) = default;
};

// Stops early, with the matches found so far, once `stop` is set.
[[nodiscard]] std::vector<qsizetype> findAll(QStringView text, QStringView needle, Options options,
                                             const std::atomic_bool *stop = nullptr);

} // namespace TextSearch
