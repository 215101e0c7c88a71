/*
 * Normalises the white space of an SQL text, parses it with tree-sitter and writes it out again
 * with CREATE TABLE statements laid out one column per line. The constructor collapses the text
 * and hands it to the visitor; format() then parses the visitor's own copy, because node ranges
 * are offsets into exactly that string. The visitor walks the children of the root and adds to one
 * output string. A line break owed after a comment is held in a flag until the next text is
 * written.
 */
#include "DefaultSQLFormatter.h"

#include "SqlParserLog.h"
#include "TsNode.h"
#include "TsParser.h"
#include "sqlite_grammar/SqliteLanguage.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// White space as the pattern "\s" of ICU's regular expressions defines it:
// the Unicode White_Space property, which also takes in the vertical tab and
// NEXT LINE (U+0085). No code point outside the basic plane has it, so single
// UTF-16 units can be tested.
bool isWhiteSpace(char16_t unit)
{
    return u_isUWhiteSpace(unit);
}

// The end of a quoted stretch that starts at `start` with `open` and ends with
// `close`; a doubled closing character stays inside when `doubledEscapes`.
// Unterminated stretches run to the end of the text.
std::size_t quotedEnd(std::u16string_view text, std::size_t start, char16_t close, bool doubledEscapes)
{
    // Starts past the opening character, so a quote that opens and closes alike does not end at
    // once. For 'it''s' from 0, the doubled pair at 3 and 4 is skipped, the quote at 6 closes and
    // the result is 7.
    std::size_t index = start + 1;
    while (index < text.size()) {
        if (text[index] == close) {
            if (doubledEscapes && index + 1 < text.size() && text[index + 1] == close) {
                index += 2;
                continue;
            }
            return index + 1;
        }
        ++index;
    }
    return text.size();
}

// Collapses every run of white space to one space, except inside string and
// blob literals, quoted names and comments, which are copied unchanged. The
// run that ends a line comment becomes one line feed, so that the comment does
// not swallow the text after it.
std::u16string collapseWhiteSpace(std::u16string_view text)
{
    std::u16string collapsed;
    collapsed.reserve(text.size());
    std::size_t index = 0;
    bool afterLineComment = false;
    while (index < text.size()) {
        const char16_t unit = text[index];
        if (isWhiteSpace(unit)) {
            while (index < text.size() && isWhiteSpace(text[index])) {
                ++index;
            }
            // For "a -- x", a line feed, two spaces and "b", the run after the comment becomes one
            // line feed, so "b" stays outside the comment.
            collapsed.push_back(afterLineComment ? u'\n' : u' ');
            afterLineComment = false;
            continue;
        }
        afterLineComment = false;
        const char16_t next = index + 1 < text.size() ? text[index + 1] : u'\0';
        std::size_t end = index + 1;
        if (unit == u'\'' || unit == u'"' || unit == u'`') {
            end = quotedEnd(text, index, unit, true);
        } else if (unit == u'[') {
            end = quotedEnd(text, index, u']', false);
        } else if (unit == u'-' && next == u'-') {
            const std::size_t lineFeed = text.find(u'\n', index);
            end = lineFeed == std::u16string_view::npos ? text.size() : lineFeed;
            afterLineComment = true;
        } else if (unit == u'/' && next == u'*') {
            const std::size_t close = text.find(u"*/", index + 2);
            end = close == std::u16string_view::npos ? text.size() : close + 2;
        }
        collapsed.append(text.substr(index, end - index));
        index = end;
    }
    return collapsed;
}

// The debug form of a text: in double quotes, with quote characters and
// backslashes (and line breaks and tabs) escaped by a backslash.
std::string debugForm(std::u16string_view text)
{
    std::string utf8;
    // Aliases the UTF-16 buffer instead of copying it; the false tells ICU that the text need not
    // end in a null. Escaping byte by byte afterwards works because UTF-8 uses no ASCII byte
    // inside a longer sequence.
    icu::UnicodeString(false, text.data(), static_cast<std::int32_t>(text.size())).toUTF8String(utf8);
    std::string escaped = "\"";
    for (const char character : utf8) {
        switch (character) {
        case '"':
        case '\'':
        case '\\':
            escaped += '\\';
            escaped += character;
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            escaped += character;
        }
    }
    return escaped + '"';
}

} // namespace

class DefaultSQLFormatter::DefaultVisitor {
public:
    explicit DefaultVisitor(std::u16string maybeSQL)
        : maybeSQL_(std::move(maybeSQL))
    {
    }

    [[nodiscard]] const std::u16string &maybeSQL() const { return maybeSQL_; }
    [[nodiscard]] const std::u16string &formattedString() const { return formattedString_; }

    // Errors are copied as they stand, so text the grammar cannot read is kept. Other nodes with
    // children are taken as wrappers whose first child is the statement; a childless node of
    // another type adds nothing.
    void visitRoot(TsNode root)
    {
        const std::uint32_t count = root.childCount();
        for (std::uint32_t index = 0; index < count; ++index) {
            const TsNode child = root.child(index);
            const std::string_view type = child.type();
            if (type == ";") {
                append(u";");
            } else if (type == "ERROR") {
                const std::u16string_view text = textOf(child);
                append(text);
                if (sqlParserDebugLogging()) {
                    std::u16string line = u"Found ERROR: '";
                    line.append(text);
                    line += u"'";
                    logSqlParser(SqlParserLogLevel::debug, sqlParserFormatterCategory, debugForm(line));
                }
            } else if (type == "comment") {
                appendComment(child);
            } else if (child.childCount() > 0) {
                visitStatement(child.child(0));
            }
        }
        // A line comment at the very end needs no line break after it.
        pendingLineBreak_ = false;
    }

private:
    void visitStatement(TsNode statement)
    {
        if (statement.type() == "create_table_stmt") {
            visitCreateTable(statement);
        } else {
            append(textOf(statement));
        }
    }

    void visitCreateTable(TsNode statement)
    {
        // First pass: the widest name and type have to be known before the first column is
        // written. For "id INTEGER" and "title TEXT" the widths are 5 and 7, so with one
        // separating space "id" is padded to 6 units and "TEXT" to 8.
        std::size_t nameWidth = 0;
        std::size_t typeWidth = 0;
        const std::uint32_t count = statement.childCount();
        for (std::uint32_t index = 0; index < count; ++index) {
            const TsNode child = statement.child(index);
            if (child.type() != "column_def") {
                continue;
            }
            const std::uint32_t parts = child.childCount();
            for (std::uint32_t part = 0; part < parts; ++part) {
                const TsNode node = child.child(part);
                if (node.type() == "identifier") {
                    nameWidth = std::max(nameWidth, node.utf16Range().length);
                } else if (node.type() == "type_name") {
                    typeWidth = std::max(typeWidth, node.utf16Range().length);
                }
            }
        }
        // Second pass, over direct children only: brackets and commas nested in a column or
        // constraint are copied with it and do not touch the indentation.
        for (std::uint32_t index = 0; index < count; ++index) {
            const TsNode child = statement.child(index);
            const std::string_view type = child.type();
            if (type == "column_def") {
                visitColumnDefinition(child, nameWidth, typeWidth);
            } else if (type == "table_constraint") {
                startIndentedLine();
                append(textOf(child));
            } else if (type == ",") {
                append(u",\n");
            } else if (type == "(") {
                append(u"(\n");
                // Raised after the append, because a pending break before the bracket is indented
                // at the outer level.
                ++indentLevel_;
            } else if (type == ")") {
                // The leading line feed also settles a pending break, so a line comment after the
                // last column does not leave an empty line.
                append(u"\n)");
                indentLevel_ = std::max<std::int64_t>(0, indentLevel_ - 1);
            } else if (type == "comment") {
                appendComment(child);
            } else {
                append(textOf(child));
                append(u" ");
            }
        }
    }

    // The widths come from the first pass of visitCreateTable(), and the extra unit is the gap to
    // the next part. Block comments take the last branch and stay inline.
    void visitColumnDefinition(TsNode column, std::size_t nameWidth, std::size_t typeWidth)
    {
        startIndentedLine();
        const std::uint32_t count = column.childCount();
        for (std::uint32_t index = 0; index < count; ++index) {
            const TsNode child = column.child(index);
            const std::string_view type = child.type();
            if (type == "identifier") {
                appendPadded(textOf(child), nameWidth + 1);
            } else if (type == "type_name") {
                appendPadded(textOf(child), typeWidth + 1);
            } else if (type == "comment" && isLineComment(child)) {
                appendComment(child);
            } else {
                append(textOf(child));
                if (index + 1 < count) {
                    append(u" ");
                }
            }
        }
    }

    // Comments stand on a line of their own when they begin one; a line
    // comment always ends its line.
    void appendComment(TsNode comment)
    {
        // Has to be worked out before the comment is added. A pending break does not count as a
        // line start, since append() will write the break and the indentation itself; counting it
        // would indent twice.
        const bool lineStart = !formattedString_.empty() && formattedString_.back() == u'\n' && !pendingLineBreak_;
        if (lineStart) {
            append(indentation());
        }
        append(textOf(comment));
        if (lineStart || isLineComment(comment)) {
            pendingLineBreak_ = true;
        } else {
            append(u" ");
        }
    }

    [[nodiscard]] bool isLineComment(TsNode comment) const
    {
        const std::u16string_view text = textOf(comment);
        return text.size() >= 2 && text[0] == u'-' && text[1] == u'-';
    }

    // Expects the previous line to have been ended by the line feed after a bracket or comma, or a
    // break to be pending. Adds to the output directly, as append() would put its own indentation
    // in front of this one.
    void startIndentedLine()
    {
        if (pendingLineBreak_) {
            pendingLineBreak_ = false;
            formattedString_ += u'\n';
        }
        formattedString_ += indentation();
    }

    void append(std::u16string_view text)
    {
        // Empty text leaves the break pending; text that begins with a line feed brings the break
        // along, so no second one is written.
        if (pendingLineBreak_ && !text.empty()) {
            pendingLineBreak_ = false;
            if (text.front() != u'\n') {
                formattedString_ += u'\n';
                formattedString_ += indentation();
            }
        }
        formattedString_.append(text);
    }

    void appendPadded(std::u16string_view text, std::size_t width)
    {
        append(text);
        // Text at or over the width gets no padding. Widths count UTF-16 units, not columns on
        // screen.
        if (text.size() < width) {
            formattedString_.append(width - text.size(), u' ');
        }
    }

    [[nodiscard]] std::u16string indentation() const
    {
        return std::u16string(static_cast<std::size_t>(std::max<std::int64_t>(0, indentLevel_) * indentWidth_), u' ');
    }

    [[nodiscard]] std::u16string_view textOf(TsNode node) const
    {
        const Utf16Range range = node.utf16Range();
        // substr() throws for a start past the end, while an overlong length is merely cut. The
        // returned view points into maybeSQL_ and must not outlive the visitor.
        if (range.location >= maybeSQL_.size()) {
            return {};
        }
        return std::u16string_view(maybeSQL_).substr(range.location, range.length);
    }

    const std::u16string maybeSQL_;
    std::int64_t indentLevel_ = 0;
    const std::int64_t indentWidth_ = 4;
    std::u16string formattedString_;
    // A line comment was written last: whatever follows starts a new line.
    bool pendingLineBreak_ = false;
};

DefaultSQLFormatter::DefaultSQLFormatter(std::u16string_view sql)
    : visitor_(std::make_shared<DefaultVisitor>(collapseWhiteSpace(sql)))
{
    // A refused grammar leaves parser_ null, which format() turns into its error.
    if (std::optional<TsParser> parser = TsParser::create(sqliteLanguage())) {
        parser_ = std::make_shared<TsParser>(std::move(*parser));
    }
}

DefaultSQLFormatter::~DefaultSQLFormatter() = default;
DefaultSQLFormatter::DefaultSQLFormatter(const DefaultSQLFormatter &) = default;
DefaultSQLFormatter &DefaultSQLFormatter::operator=(const DefaultSQLFormatter &) = default;

std::variant<std::u16string, SQLFormatterError> DefaultSQLFormatter::format()
{
    if (!parser_) {
        return SQLFormatterError{"The tree-sitter runtime refuses the SQLite grammar"};
    }
    const std::optional<TsTree> tree = parser_->parse(visitor_->maybeSQL());
    // Without a tree, or with a null root, the result is what the output already holds: empty on a
    // first call.
    if (!tree) {
        return visitor_->formattedString();
    }
    const TsNode root = tree->rootNode();
    if (!root.isNull()) {
        visitor_->visitRoot(root);
    }
    return visitor_->formattedString();
}
