/*
 * Turns a text and its stored ranges into the form the view holds. Only CR LF pairs shorten the
 * text, so an offset moves back by the pairs before it; the other replacements swap one unit for
 * one.
 */
#include "EditorText.h"

#include <algorithm>

namespace EditorText {

QString shownText(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(QChar::ParagraphSeparator))
        return text;
    QString shown = text;
    // Pairs go first: were each CR replaced on its own before them, a pair would become two line
    // breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    shown.replace(QChar::ParagraphSeparator, u'\n');
    return shown;
}

qsizetype shownOffset(const QString &text, qsizetype offset)
{
    const qsizetype end = std::clamp<qsizetype>(offset, 0, text.size());
    qsizetype pairs = 0;
    // A pair counts once its LF lies before the offset. In "a", CR LF, "b", offset 3 becomes 2,
    // while offset 2, between CR and LF, stays 2.
    for (qsizetype at = text.indexOf(QStringLiteral("\r\n")); at >= 0 && at + 2 <= end;
         at = text.indexOf(QStringLiteral("\r\n"), at + 2))
        ++pairs;
    return offset - pairs;
}

QList<TextRange> shownRanges(const QString &text, const QList<TextRange> &ranges, qsizetype shownLength)
{
    const bool pairs = text.contains(QStringLiteral("\r\n"));
    const auto textLength = quint64(text.size());
    const auto length = quint64(std::max<qsizetype>(shownLength, 0));
    QList<TextRange> shown;
    for (const TextRange &range : ranges) {
        if (range.location > textLength)
            continue;
        quint64 start = range.location;
        // Comparing the length with what remains avoids the overflow that location + length could
        // have.
        quint64 end = start + std::min(range.length, textLength - start);
        if (pairs) {
            start = quint64(shownOffset(text, qsizetype(start)));
            end = quint64(shownOffset(text, qsizetype(end)));
        }
        // The shown text may be shorter still when it no longer follows `text`.
        if (start > length)
            continue;
        end = std::min(end, length);
        shown.append(TextRange{start, end - start});
    }
    return shown;
}

qsizetype utf8Length(QStringView text)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < 0x80) {
            bytes += 1;
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            // Both units of a surrogate pair make one character of four bytes, so the second is
            // skipped.
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

} // namespace EditorText
