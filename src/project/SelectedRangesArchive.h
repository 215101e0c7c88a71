#pragma once

#include "TextRange.h"

#include <QByteArray>
#include <QList>

#include <optional>

// The stored form of an editor's selection: a keyed archive (binary property
// list, "NSKeyedArchiver" layout) whose root object is an array of range
// values. Packages written elsewhere in that layout stay readable, and ours
// stay readable there. Pure; any thread.
class SelectedRangesArchive
{
public:
    [[nodiscard]] static QByteArray archive(const QList<TextRange> &ranges);

    // The ranges of an archive whose root is an array of range values; an
    // empty list for a well-formed archive whose root is anything else (or
    // null). Nothing when the data is no such archive, or holds objects of
    // other classes.
    [[nodiscard]] static std::optional<QList<TextRange>> unarchive(const QByteArray &data);
};
