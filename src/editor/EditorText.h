#pragma once

#include "project/TextRange.h"

#include <QList>
#include <QString>
#include <QStringView>

// How a tab's text and its stored selection meet the editor's text view.
// The view keeps each line break as one "\n": a CR LF pair, a lone CR and
// U+2029 become "\n" when a text is put into it. Pure functions; any thread.
namespace EditorText {

// `text` as the view holds it.
[[nodiscard]] QString shownText(const QString &text);

// An offset of `text` as an offset of shownText(text): one less for every
// CR LF pair that ends before it.
[[nodiscard]] qsizetype shownOffset(const QString &text, qsizetype offset);

// The stored ranges of `text` as ranges of the shown text, each clamped to
// `shownLength`: a range that starts beyond the end is dropped, one that
// reaches beyond it is cut at the end. The order is kept.
[[nodiscard]] QList<TextRange> shownRanges(const QString &text, const QList<TextRange> &ranges,
                                           qsizetype shownLength);

// The number of bytes of `text` in UTF-8 (an unpaired surrogate counts as
// the three bytes of its replacement character), without converting it.
[[nodiscard]] qsizetype utf8Length(QStringView text);

} // namespace EditorText
