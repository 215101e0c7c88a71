/*
 * Finds, in a syntax tree, the statement around a node and the names declared around a name. Both
 * lookups climb by parent links and stop at the first sql_stmt node. On the way up, the name
 * lookup reads the declarations among each ancestor's children and gathers the identifier nodes in
 * one shared vector, the innermost ones first. The nodes come back with their text as written, and
 * `sameSqlName` takes care of quotes and letter case when names are compared.
 */
#include "StatementNodeLookup.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view statementNodeType = "sql_stmt";

// The direct identifier children of `node`, but for one that a "." follows
// (the table of "t.*" is no declaration).
void appendIdentifiers(TsNode node, std::vector<TsNode> &names)
{
    const std::uint32_t count = node.childCount();
    for (std::uint32_t index = 0; index < count; ++index) {
        const TsNode child = node.child(index);
        // The test for the last child comes first, so no child past the end is asked for. Of the
        // children t . * x, t is skipped and x is kept.
        if (child.type() == "identifier" && (index + 1 == count || node.child(index + 1).type() != "."))
            names.push_back(child);
    }
}

// The aliases of the tables and subqueries of a FROM list, joins in
// parentheses included.
void appendTableAliases(TsNode node, std::vector<TsNode> &names)
{
    forEachChildWhile(node, [&names](TsNode child) {
        if (child.type() == "table_or_subquery") {
            appendIdentifiers(child, names);
            // Goes down only through directly nested table_or_subquery nodes, so aliases declared
            // inside a subquery's own SELECT are not taken.
            appendTableAliases(child, names);
        }
        return true;
    });
}

// What `node`'s own children declare.
void appendDeclarations(TsNode node, std::vector<TsNode> &names)
{
    // When the climb passes through a FROM clause, it is read here as `node` and again as a child
    // of the next ancestor, so the result can hold the same identifier twice.
    const std::string_view type = node.type();
    if (type == "from_clause" || type == "table_or_subquery")
        appendTableAliases(node, names);
    // A result column's alias, or the alias of an INSERT's table.
    if (type == "select_stmt" || type == "insert_stmt")
        appendIdentifiers(node, names);
    forEachChildWhile(node, [&names](TsNode child) {
        const std::string_view childType = child.type();
        // The rows of a VALUES list declare nothing and may be many.
        if (childType == "VALUES")
            return false;
        if (childType == "from_clause") {
            appendTableAliases(child, names);
        } else if (childType == "qualified_table_name") {
            appendIdentifiers(child, names);
        } else if (childType == "with_clause") {
            forEachChildWhile(child, [&names](TsNode expression) {
                // Only the first child is the expression's name; identifiers after it are not
                // collected.
                if (expression.type() == "common_table_expression" && expression.childCount() > 0 &&
                    expression.child(0).type() == "identifier")
                    names.push_back(expression.child(0));
                return true;
            });
        }
        return true;
    });
}

std::u16string_view unquoted(std::u16string_view name)
{
    // A lone quote character is both front and back, and without the size test the length 1 - 2
    // would wrap around. [Order] becomes Order, while doubled quotes inside a name stay doubled.
    if (name.size() >= 2) {
        const char16_t first = name.front();
        const char16_t last = name.back();
        if ((first == u'"' && last == u'"') || (first == u'`' && last == u'`') || (first == u'[' && last == u']'))
            return name.substr(1, name.size() - 2);
    }
    return name;
}

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

std::vector<TsNode> namesDeclaredAround(TsNode name)
{
    std::vector<TsNode> names;
    for (TsNode node = name.parent(); !node.isNull(); node = node.parent()) {
        appendDeclarations(node, names);
        // The test follows the gathering, so the statement node's own children still count.
        if (node.type() == statementNodeType)
            break;
    }
    return names;
}

bool sameSqlName(std::u16string_view left, std::u16string_view right)
{
    left = unquoted(left);
    right = unquoted(right);
    // Passing both ends makes names of different length unequal instead of reading past the
    // shorter one. [Users] and users match, both five characters once unquoted.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](char16_t a, char16_t b) { return asciiLower(a) == asciiLower(b); });
}

std::optional<TsNode> enclosingStatementNode(TsNode node)
{
    for (TsNode current = node; !current.isNull(); current = current.parent()) {
        if (current.type() == statementNodeType) {
            return current;
        }
    }
    return std::nullopt;
}

void forEachChildWhile(TsNode node, const std::function<bool(TsNode child)> &visit)
{
    const std::uint32_t count = node.childCount();
    for (std::uint32_t index = 0; index < count; ++index) {
        if (!visit(node.child(index))) {
            return;
        }
    }
}
