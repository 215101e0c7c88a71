#pragma once

#include "SQLFormatter.h"

#include <memory>
#include <string>
#include <string_view>

class TsParser;

// Lays out the CREATE TABLE statements of a text one column per line, with
// the column names and types padded to common widths; every other statement
// is passed through. Runs of white space outside string literals, quoted names
// and comments become one space first; a line comment keeps its line break.
//
// Made for one text and formatted once. Copies share the parser and the output:
// format() appends to the output it returned before. Not for use from several
// threads at once.
class DefaultSQLFormatter : public SQLFormatter {
public:
    explicit DefaultSQLFormatter(std::u16string_view sql);
    ~DefaultSQLFormatter() override;
    DefaultSQLFormatter(const DefaultSQLFormatter &);
    DefaultSQLFormatter &operator=(const DefaultSQLFormatter &);

    // Fails only when the grammar cannot be loaded into a parser.
    [[nodiscard]] std::variant<std::u16string, SQLFormatterError> format() override;

private:
    // Holds the collapsed text, the indentation and the output; walks the tree.
    class DefaultVisitor;

    std::shared_ptr<TsParser> parser_;
    std::shared_ptr<DefaultVisitor> visitor_;
};
