#include "TextModel.h"

#include "NodeEnumeration.h"
#include "sqlparser/StatementNodeLookup.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

bool isLineTerminator(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x0085) || c == QChar(0x2028) || c == QChar(0x2029);
}

// Blanks, line breaks and ";": what surrounds an empty statement.
bool isStatementTrim(QChar c)
{
    return c.isSpace() || c == u';';
}

bool holdsStatement(QStringView candidate)
{
    for (const QChar c : candidate) {
        if (!isStatementTrim(c))
            return true;
    }
    return false;
}

} // namespace

std::optional<qsizetype> TextModel::caretLocation(const QList<TextRange> &selectedRanges)
{
    if (selectedRanges.isEmpty() || selectedRanges.first().length != 0)
        return std::nullopt;
    const quint64 location = selectedRanges.first().location;
    if (location > quint64(std::numeric_limits<qsizetype>::max()))
        return std::nullopt;
    return qsizetype(location);
}

std::optional<TextModel::LineAndColumn> TextModel::lineAndColumn(const QString &text, qsizetype offset)
{
    const qsizetype length = text.size();
    if (offset < 0 || offset > length)
        return std::nullopt;

    // An offset between the two units of a CR LF pair lies on the line that
    // the pair ends.
    qsizetype start = offset;
    if (start > 0 && start < length && text.at(start - 1) == u'\r' && text.at(start) == u'\n')
        --start;
    while (start > 0 && !isLineTerminator(text.at(start - 1)))
        --start;

    qsizetype end = start;
    while (end < length && !isLineTerminator(text.at(end)))
        ++end;
    if (end < length) {
        const bool pair = text.at(end) == u'\r' && end + 1 < length && text.at(end + 1) == u'\n';
        end += pair ? 2 : 1;
    }
    return LineAndColumn{text.mid(start, end - start), offset - start};
}

std::optional<QString> TextModel::word(const QString &text, qsizetype offset)
{
    const auto range = wordRange(text, offset);
    if (!range)
        return std::nullopt;
    return text.mid(qsizetype(range->location), qsizetype(range->length));
}

std::optional<TextRange> TextModel::wordRange(const QString &text, qsizetype offset)
{
    if (offset < 0)
        return std::nullopt;
    const auto place = lineAndColumn(text, offset);
    if (!place)
        return std::nullopt;

    const qsizetype lineStart = offset - place->column;
    qsizetype start = 0;
    qsizetype end = 0;
    bool reached = false;
    for (qsizetype position = 0; position < place->line.size(); ++position) {
        reached = reached || position >= place->column;
        if (place->line.at(position).isSpace()) {
            if (reached)
                break;
            start = position + 1;
        } else {
            end = position + 1;
        }
    }
    if (end <= start)
        return std::nullopt;
    return TextRange{quint64(lineStart + start), quint64(end - start)};
}

std::optional<TextRange> TextModel::statementRange(const QString &text, qsizetype caret)
{
    const QStringView view(text);
    // Every semicolon before the caret only moves the start on, so the
    // search starts at the last of them and reads no more than the
    // statement's neighbourhood, however long the text.
    qsizetype from = 0; // just after the last semicolon passed
    if (caret > 0 && !view.isEmpty())
        from = view.lastIndexOf(u';', std::min(caret, view.size()) - 1) + 1;
    for (qsizetype position = view.indexOf(u';', std::max(from, caret)); position >= 0;
         position = view.indexOf(u';', position + 1)) {
        if (holdsStatement(view.mid(from, position - from)))
            return TextRange{quint64(from), quint64(position - from)};
        from = position + 1;
    }
    if (!holdsStatement(view.mid(from)))
        return std::nullopt;
    return TextRange{quint64(from), quint64(view.size() - from)};
}

std::optional<TextRange> TextModel::statementRange(const TsTree &tree, qsizetype caret)
{
    // The tree counts two bytes per UTF-16 unit; the two units from the caret
    // on are searched.
    constexpr qint64 byteLimit = std::numeric_limits<std::uint32_t>::max();
    if (caret < 0 || 2 * (qint64(caret) + 2) > byteLimit)
        return std::nullopt;
    const auto start = std::uint32_t(2 * caret);
    const auto end = std::uint32_t(2 * (caret + 2));

    std::optional<TextRange> found;
    enumerateNodes(tree, start, end, [&found](TsNode node) {
        const auto statement = enclosingStatementNode(node);
        if (!statement)
            return true;
        const Utf16Range range = statement->utf16Range();
        found = TextRange{quint64(range.location), quint64(range.length)};
        return false;
    });
    return found;
}
