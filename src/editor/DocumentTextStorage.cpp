#include "DocumentTextStorage.h"

#include "EditorDocumentLayout.h"

#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// What a line was last drawn with: its runs as (start, length, format index)
// of one format cache. The layout's own list of formats cannot tell, since
// the layout adds an index of its own to each format it is given.
class DrawnFormats : public QTextBlockUserData
{
public:
    std::uint64_t generation = 0;
    std::vector<int> runs;
};

} // namespace

DocumentTextStorage::DocumentTextStorage(QTextDocument &document, const QString &text, CharFormatCache &formats,
                                         Utf16Range lines)
    : m_document(document)
    , m_text(text)
    , m_formats(formats)
    , m_lines(lines)
{
}

std::u16string DocumentTextStorage::string() const
{
    return m_text.toStdU16String();
}

AttributedText DocumentTextStorage::attributedSubstring(Utf16Range range) const
{
    const QStringView part = QStringView(m_text).mid(qsizetype(range.location), qsizetype(range.length));
    return {std::u16string(reinterpret_cast<const char16_t *>(part.utf16()), std::size_t(part.size())), {}};
}

void DocumentTextStorage::setAttributes(const std::optional<TextAttributes> &attributes, Utf16Range range)
{
    m_captures.push_back({range.location, range.end(), attributes ? m_formats.indexOf(*attributes) : -1});
}

void DocumentTextStorage::removeAttribute(TextAttributeName, Utf16Range)
{
    // The lines are drawn anew, so whatever is removed goes with it.
}

void DocumentTextStorage::beginEditing()
{
    ++m_depth;
}

void DocumentTextStorage::endEditing()
{
    if (m_depth > 0 && --m_depth == 0)
        apply();
}

void DocumentTextStorage::apply()
{
    std::vector<Capture> captures;
    captures.swap(m_captures);
    const auto length = std::size_t(m_text.size());
    const QTextBlock firstBlock = m_document.findBlock(int(std::min(m_lines.location, length)));
    const QTextBlock lastBlock =
        m_document.findBlock(int(std::min(std::max(m_lines.end(), m_lines.location + 1) - 1, length)));
    if (!firstBlock.isValid() || !lastBlock.isValid())
        return;
    const auto spanStart = std::size_t(firstBlock.position());
    const auto spanEnd = std::size_t(lastBlock.position() + lastBlock.length() - 1);

    // The format of each character of the lines; later captures win.
    std::vector<int> painted(spanEnd - spanStart, -1);
    for (const Capture &capture : captures) {
        const std::size_t start = std::max(capture.start, spanStart);
        const std::size_t end = std::min(capture.end, spanEnd);
        if (start < end)
            std::fill(painted.begin() + qsizetype(start - spanStart), painted.begin() + qsizetype(end - spanStart),
                      capture.format);
    }

    for (QTextBlock block = firstBlock; block.isValid() && std::size_t(block.position()) <= spanEnd;
         block = block.next()) {
        const auto blockStart = std::size_t(block.position());
        const auto blockEnd = blockStart + std::size_t(std::max(block.length() - 1, 0));
        std::vector<int> runs;
        for (std::size_t at = blockStart; at < blockEnd;) {
            const int format = painted[at - spanStart];
            std::size_t runEnd = at + 1;
            while (runEnd < blockEnd && painted[runEnd - spanStart] == format)
                ++runEnd;
            if (format >= 0)
                runs.insert(runs.end(), {int(at - blockStart), int(runEnd - at), format});
            at = runEnd;
        }
        auto *drawn = static_cast<DrawnFormats *>(block.userData());
        if (drawn && drawn->generation == m_formats.generation() && drawn->runs == runs)
            continue;
        if (!drawn && runs.empty() && block.layout()->formats().isEmpty())
            continue;
        QList<QTextLayout::FormatRange> formats;
        formats.reserve(qsizetype(runs.size() / 3));
        for (std::size_t run = 0; run < runs.size(); run += 3)
            formats.append({runs[run], runs[run + 1], m_formats.format(runs[run + 2])});
        if (!drawn) {
            drawn = new DrawnFormats;
            block.setUserData(drawn);
        }
        drawn->generation = m_formats.generation();
        drawn->runs = std::move(runs);
        QTextLayout *layout = block.layout();
        const bool wasLaidOut = layout->lineCount() > 0;
        layout->setFormats(formats);
        ++m_changedBlocks;
        // The text and its modified state stay as they are.
        if (auto *documentLayout = qobject_cast<EditorDocumentLayout *>(m_document.documentLayout()))
            documentLayout->redrawLine(block, wasLaidOut);
        else
            m_document.markContentsDirty(block.position(), block.length());
    }
}

void DocumentTextStorage::followEdit(QTextDocument &document, int position, int removed, int added)
{
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid())
        return;
    QTextLayout *layout = block.layout();
    QList<QTextLayout::FormatRange> formats = layout->formats();
    if (formats.isEmpty())
        return;
    const int at = position - block.position();
    const int delta = added - removed;
    // Where a place of the old line lies in the new one; the removed units
    // fall onto the end of the inserted ones.
    const auto moved = [&](int place) {
        if (place <= at)
            return place;
        return place >= at + removed ? place + delta : at + added;
    };
    // A run [start, start + length) as it lies after the edit; a run that
    // ends where the typing starts grows with it.
    const auto shiftedRun = [&](int start, int length) {
        const int end = start + length;
        const int newEnd = end == at && start < at ? end + added : moved(end);
        const int newStart = moved(start);
        return std::pair(newStart, newEnd - newStart);
    };
    QList<QTextLayout::FormatRange> shifted;
    shifted.reserve(formats.size());
    for (QTextLayout::FormatRange range : std::as_const(formats)) {
        std::tie(range.start, range.length) = shiftedRun(range.start, range.length);
        if (range.length > 0)
            shifted.append(range);
    }
    layout->setFormats(shifted);
    // What the line was drawn with moves along, so that colouring it again
    // with the same colours changes nothing (and lays out nothing).
    if (auto *drawn = static_cast<DrawnFormats *>(block.userData())) {
        std::vector<int> runs;
        runs.reserve(drawn->runs.size());
        for (std::size_t run = 0; run + 2 < drawn->runs.size(); run += 3) {
            const auto [start, length] = shiftedRun(drawn->runs[run], drawn->runs[run + 1]);
            if (length > 0)
                runs.insert(runs.end(), {start, length, drawn->runs[run + 2]});
        }
        drawn->runs = std::move(runs);
    }
}
