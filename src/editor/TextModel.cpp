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

// The first position from `position` on that is neither a blank, nor a
// semicolon, nor in a comment; the text's length when there is none. A
// comment left open runs to the end.
qsizetype skipStatementTrim(QStringView text, qsizetype position)
{
    const qsizetype length = text.size();
    while (position < length) {
        const QChar c = text.at(position);
        const QChar next = position + 1 < length ? text.at(position + 1) : QChar();
        if (isStatementTrim(c)) {
            ++position;
        } else if (c == u'-' && next == u'-') {
            while (position < length && !isLineTerminator(text.at(position)))
                ++position;
        } else if (c == u'/' && next == u'*') {
            const qsizetype close = text.indexOf(u"*/", position + 2);
            position = close < 0 ? length : close + 2;
        } else {
            break;
        }
    }
    return position;
}

// A piece of text between semicolons holds a statement unless it is all
// blanks and comments.
bool holdsStatement(QStringView candidate)
{
    return skipStatementTrim(candidate, 0) < candidate.size();
}

TextRange rangeOf(TsNode node)
{
    const Utf16Range range = node.utf16Range();
    return TextRange{quint64(range.location), quint64(range.length)};
}

// The statement that the top-level semicolon `semicolon` ends: the one right
// before it, comments passed over.
std::optional<TsNode> statementEndedBy(TsNode semicolon)
{
    const TsNode parent = semicolon.parent();
    std::optional<TsNode> before;
    for (std::uint32_t index = 0; index < parent.childCount(); ++index) {
        const TsNode child = parent.child(index);
        if (child == semicolon)
            break;
        if (child.type() != "comment")
            before = child;
    }
    return before ? enclosingStatementNode(*before) : std::nullopt;
}

// The statement node at the caret's two code units, [start, start + 4) in
// bytes: the one a semicolon right at the caret ends, else the first
// statement node that the enumeration meets there.
std::optional<TsNode> statementNodeAt(const TsTree &tree, std::uint32_t start)
{
    const TsNode root = tree.rootNode();
    if (root.isNull())
        return std::nullopt;
    const TsNode atCaret = root.descendantForByteRange(start, start + 2);
    if (atCaret.type() == ";" && atCaret.startByte() == start) {
        // Inside a trigger's body the semicolon lies in the trigger's own
        // statement.
        if (const auto statement = enclosingStatementNode(atCaret))
            return statement;
        if (const auto statement = statementEndedBy(atCaret))
            return statement;
    }
    std::optional<TsNode> found;
    enumerateNodes(tree, start, start + 4, [&found](TsNode node) {
        found = enclosingStatementNode(node);
        return !found;
    });
    return found;
}

// The index of the last character of the last statement before `caret` by
// semicolons, where only blanks, comments and semicolons follow it.
std::optional<qsizetype> lastStatementCharacterBefore(QStringView text, qsizetype caret)
{
    qsizetype end = std::min(caret, text.size());
    while (end > 0) {
        const qsizetype from = text.lastIndexOf(u';', end - 1) + 1;
        const QStringView piece = text.mid(from, end - from);
        if (holdsStatement(piece)) {
            qsizetype last = piece.size() - 1;
            while (last > 0 && piece.at(last).isSpace())
                --last;
            return from + last;
        }
        end = from - 1;
    }
    return std::nullopt;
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

std::optional<TextRange> TextModel::wordEndingAt(const QString &text, qsizetype caret)
{
    if (caret <= 0 || caret > text.size() || (caret < text.size() && !text.at(caret).isSpace()))
        return std::nullopt;
    qsizetype start = caret;
    while (start > 0 && !text.at(start - 1).isSpace())
        --start;
    if (start == caret)
        return std::nullopt;
    return TextRange{quint64(start), quint64(caret - start)};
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
    const auto statement = statementNodeAt(tree, std::uint32_t(2 * caret));
    if (!statement)
        return std::nullopt;
    return rangeOf(*statement);
}

std::optional<TextRange> TextModel::statementAtCaret(const TsTree *tree, const QString &text, qsizetype caret)
{
    if (caret < 0 || caret > text.size())
        return std::nullopt;
    const auto lookUp = [tree, &text](qsizetype at) -> std::optional<TextRange> {
        const std::optional<TextRange> bySemicolons = statementRange(text, at);
        if (!tree || 2 * (qint64(at) + 2) > qint64(std::numeric_limits<std::uint32_t>::max()))
            return bySemicolons;
        const auto node = statementNodeAt(*tree, std::uint32_t(2 * at));
        if (!node)
            return bySemicolons;
        const TextRange byTree = rangeOf(*node);
        if (!node->hasError() || !bySemicolons)
            return byTree;
        // A statement that does not parse may have taken in the statements
        // after it (a trigger without its END takes every statement up to the
        // end of the text): it is kept within the semicolons around the caret.
        const quint64 start = std::max(byTree.location, bySemicolons->location);
        const quint64 end = std::min(byTree.location + byTree.length, bySemicolons->location + bySemicolons->length);
        if (start >= end)
            return bySemicolons;
        return TextRange{start, end - start};
    };
    if (auto range = lookUp(caret))
        return range;
    // After the last statement, with only blanks, comments and semicolons
    // below, the caret belongs to the statement before it.
    if (const auto last = lastStatementCharacterBefore(text, caret))
        return lookUp(*last);
    return std::nullopt;
}
