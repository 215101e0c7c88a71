#pragma once

#include <tree_sitter/api.h>

#include <memory>
#include <string>
#include <string_view>

// One SQL text parsed with the SQLite grammar through the tree-sitter runtime,
// for tests. Owns its parser and tree; the text is kept for node texts.
class SyntaxTree
{
public:
    // Parses UTF-8 text, or (utf16 = true) the same text handed to the
    // runtime as UTF-16 little-endian, as the editor does.
    explicit SyntaxTree(std::string_view sql, bool utf16 = false);

    [[nodiscard]] TSNode root() const;

    // The runtime's own S-expression: named nodes with their fields.
    [[nodiscard]] std::string namedTree() const;

    // Every node, anonymous ones included as their quoted type and named
    // leaves with their text after a colon: (sql_stmt_list (sql_stmt ...) ";").
    [[nodiscard]] std::string fullTree() const;

    // The leaves in text order, each as type[text]; literals, names,
    // parameters, comments and ERROR nodes count as one leaf each.
    [[nodiscard]] std::string leaves() const;

    [[nodiscard]] bool hasError() const;

    // The text of a node, in UTF-8.
    [[nodiscard]] std::string text(TSNode node) const;

private:
    struct ParserDeleter {
        void operator()(TSParser *parser) const { ts_parser_delete(parser); }
    };
    struct TreeDeleter {
        void operator()(TSTree *tree) const { ts_tree_delete(tree); }
    };

    void appendFull(std::string &out, TSNode node) const;
    void appendLeaves(std::string &out, TSNode node) const;

    std::string m_sql;
    std::u16string m_sql16;
    bool m_utf16;
    std::unique_ptr<TSParser, ParserDeleter> m_parser;
    std::unique_ptr<TSTree, TreeDeleter> m_tree;
};
