#pragma once

#include "project/TextRange.h"
#include "sqlparser/TsTree.h"

#include <QList>
#include <QString>

#include <optional>

// The small text computations the editor makes around the caret: the caret
// itself, the word and the line at an offset, and the SQL statement around
// it. Offsets and ranges count UTF-16 code units. Pure functions; any thread.
class TextModel
{
public:
    // One line of a text, with its line terminator when it has one, and an
    // offset's column in it.
    struct LineAndColumn
    {
        QString line;
        qsizetype column = 0;

        friend bool operator==(const LineAndColumn &, const LineAndColumn &) = default;
    };

    TextModel() = delete;

    // The caret of a selection: the location of its first range when that
    // range is empty; nothing for no range or a non-empty one.
    [[nodiscard]] static std::optional<qsizetype> caretLocation(const QList<TextRange> &selectedRanges);

    // The line that holds `offset` and the offset's column in it, for
    // 0 <= offset <= the text's length; nothing otherwise. Lines end at a line
    // feed, a carriage return (a CR LF pair counting once), U+0085, U+2028 or
    // U+2029.
    [[nodiscard]] static std::optional<LineAndColumn> lineAndColumn(const QString &text, qsizetype offset);

    // The run of non-blank characters of the offset's line that holds the
    // offset or ends right before it; nothing when both the character at the
    // offset and the one before it are blanks, or for a bad offset. Never
    // crosses a line.
    [[nodiscard]] static std::optional<QString> word(const QString &text, qsizetype offset);
    // Where that word lies in the text.
    [[nodiscard]] static std::optional<TextRange> wordRange(const QString &text, qsizetype offset);
    // The run of non-blank characters that ends right at `caret`: the word
    // being typed. Nothing when a blank (or nothing) comes before the caret,
    // or when the caret stands inside a word or before one.
    [[nodiscard]] static std::optional<TextRange> wordEndingAt(const QString &text, qsizetype caret);

    // The statement around `caret` by semicolons alone: from just after the
    // semicolon before it (or the start) to the first semicolon at or after the
    // caret (or the end), passing over segments of blanks, comments and
    // semicolons only; a caret right before a semicolon belongs to the
    // statement it ends.
    // The range holds the blanks around the statement, never the semicolon.
    // Semicolons in literals, quoted names and comments count like any other.
    [[nodiscard]] static std::optional<TextRange> statementRange(const QString &text, qsizetype caret);

    // The range of the statement node ("sql_stmt") at or just after the
    // caret in the syntax tree of the editor text (parsed as UTF-16); nothing
    // when no node there lies in a statement. A caret right before a
    // semicolon belongs to the statement the semicolon ends, never to the
    // next one.
    [[nodiscard]] static std::optional<TextRange> statementRange(const TsTree &tree, qsizetype caret);

    // The statement the editor marks and runs for `caret`: the statement
    // node of `tree` (when there is a tree) else the statement by
    // semicolons. A statement node that does not parse is kept within the
    // semicolons around the caret, so that it never takes in the statements
    // after it. After the last statement, where only blanks, comments and
    // semicolons follow, the caret belongs to the statement before it.
    // Nothing for a text without a statement.
    [[nodiscard]] static std::optional<TextRange> statementAtCaret(const TsTree *tree, const QString &text,
                                                                   qsizetype caret);
};
