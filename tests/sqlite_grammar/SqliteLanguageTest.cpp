/*
 * Pins down the numbers and names by which the generated SQL language is used: its ABI version,
 * symbol ids, fields and node types. Most tests ask the linked language through the tree-sitter
 * runtime. The last one reads the committed node-types.json line by line instead and holds it to a
 * table of expected types and fields. Symbol ids are compared exactly, so a token or rule added to
 * the grammar can shift them and fail these tests.
 */
#include "sqlite_grammar/SqliteLanguage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>

namespace {

// Looks a symbol up by name and kind, with the length passed because the runtime does not rely on
// a terminator. The result is 0 when nothing matches, which is also the id of the end-of-input
// symbol, so callers test for a nonzero id.
TSSymbol symbolNamed(const char *name, bool named)
{
    return ts_language_symbol_for_name(sqliteLanguage(), name,
                                       static_cast<uint32_t>(std::strlen(name)), named);
}

TEST(SqliteLanguage, IsOneConstantObjectThatTheRuntimeAccepts)
{
    const TSLanguage *language = sqliteLanguage();
    ASSERT_NE(language, nullptr);
    // A second call must return the same pointer, so the address can stand for the language.
    EXPECT_EQ(sqliteLanguage(), language);
    EXPECT_EQ(ts_language_version(language), 14u);

    // The runtime refuses a language whose ABI version it does not support, so this call shows
    // that the linked runtime and the generated parser fit together. The pointer's deleter frees
    // the parser however the test ends.
    std::unique_ptr<TSParser, decltype(&ts_parser_delete)> parser(ts_parser_new(), ts_parser_delete);
    EXPECT_TRUE(ts_parser_set_language(parser.get(), language));
}

TEST(SqliteLanguage, HasTheSymbolInventoryOthersCountOn)
{
    const TSLanguage *language = sqliteLanguage();
    // The count includes the end-of-input symbol at id 0. With tokens at 1 to 199 and rules at 200
    // to 306, that makes 1 + 199 + 107 = 307, and 306 is the last id checked below.
    EXPECT_EQ(ts_language_symbol_count(language), 307u);

    // Token symbols end at 199 with "<>", rules begin at 200 with the root.
    EXPECT_STREQ(ts_language_symbol_name(language, 1), "_word");
    EXPECT_STREQ(ts_language_symbol_name(language, 2), ";");
    EXPECT_STREQ(ts_language_symbol_name(language, 3), "ABORT");
    // The keywords are sampled at intervals so that a shift can be located. One new token between
    // ABORT and FULL would move FULL from 62 to 63 and the later ids along with it, while ABORT
    // would still be 3.
    EXPECT_STREQ(ts_language_symbol_name(language, 62), "FULL");
    EXPECT_STREQ(ts_language_symbol_name(language, 122), "RIGHT");
    EXPECT_STREQ(ts_language_symbol_name(language, 154), "WITHOUT");
    EXPECT_STREQ(ts_language_symbol_name(language, 156), "numeric_literal");
    EXPECT_STREQ(ts_language_symbol_name(language, 174), "comment");
    EXPECT_STREQ(ts_language_symbol_name(language, 199), "<>");
    EXPECT_STREQ(ts_language_symbol_name(language, 200), "sql_stmt_list");
    EXPECT_STREQ(ts_language_symbol_name(language, 282), "upsert_clause");
    EXPECT_STREQ(ts_language_symbol_name(language, 283), "module_argument");
    EXPECT_STREQ(ts_language_symbol_name(language, 306), "module_argument_repeat1");

    // Regular symbols show up as named nodes, anonymous ones as bare tokens, and auxiliary ones
    // not at all. Keywords such as ABORT are regular here, while "<>" is anonymous and _expr
    // leaves no node of its own in a tree.
    EXPECT_EQ(ts_language_symbol_type(language, 3), TSSymbolTypeRegular);
    EXPECT_EQ(ts_language_symbol_type(language, 174), TSSymbolTypeRegular); // comment, one token
    EXPECT_EQ(ts_language_symbol_type(language, 199), TSSymbolTypeAnonymous);
    EXPECT_EQ(ts_language_symbol_type(language, 249), TSSymbolTypeAuxiliary); // _expr
}

TEST(SqliteLanguage, HasExactlyTheThreeFields)
{
    const TSLanguage *language = sqliteLanguage();
    // Field ids start at 1, as 0 means no field. The assertion stops the test before it asks for
    // names when the count is off, because an id out of range yields a null name.
    ASSERT_EQ(ts_language_field_count(language), 3u);
    EXPECT_STREQ(ts_language_field_name_for_id(language, 1), "explain");
    EXPECT_STREQ(ts_language_field_name_for_id(language, 2), "name");
    EXPECT_STREQ(ts_language_field_name_for_id(language, 3), "query_plan");
}

TEST(SqliteLanguage, NamesTheNodeTypesOthersRelyOn)
{
    // Keywords are named nodes called by their upper-case spelling, so SELECT is looked up in the
    // same way as a rule such as select_stmt.
    const char *const namedTypes[] = {
        "sql_stmt_list", "sql_stmt", "explain_query_plan", "create_table_stmt",
        "schema_object_name", "column_def", "identifier", "string_literal", "type_name",
        "column_constraint", "table_constraint", "select_stmt", "comment", "numeric_literal",
        "SELECT", "CURRENT_TIMESTAMP"};
    for (const char *type : namedTypes)
        EXPECT_NE(symbolNamed(type, true), 0u) << type;

    // Punctuation is anonymous, so the lookup must pass false. With true, the same text would not
    // be found.
    for (const char *token : {"(", ")", ",", ";"})
        EXPECT_NE(symbolNamed(token, false), 0u) << token;
}

// The top-level entries of the committed node-types.json: (type, named) and
// the names of the entry's fields. The generator writes one key per line with
// fixed indentation, which is all this reader relies on.
std::map<std::pair<std::string, bool>, std::set<std::string>> committedNodeTypes()
{
    // A file that cannot be opened yields no lines, so the result is an empty map and the caller
    // has to check for that.
    std::ifstream file(std::string(PELORAX_GRAMMAR_DIR) + "/src/node-types.json");
    // The indentation does the selecting. Four spaces mark the keys of a top-level entry and six
    // the names within its fields, so the more deeply indented type lines of child nodes match
    // none of these patterns.
    const std::regex typeLine(R"re(^    "type": "(.*)",$)re");
    const std::regex namedLine(R"re(^    "named": (true|false),?$)re");
    const std::regex fieldLine(R"re(^      "([a-z_]+)": \{$)re");
    std::map<std::pair<std::string, bool>, std::set<std::string>> types;
    std::string type;
    // Points into the map at the set of the entry being read. Later insertions do not move the
    // elements of a std::map, so the pointer stays valid.
    std::set<std::string> *fields = nullptr;
    bool inFields = false;
    for (std::string line; std::getline(file, line);) {
        std::smatch match;
        if (std::regex_match(line, match, typeLine)) {
            // The type comes before the named flag, and the map key needs both, so the type is
            // only remembered here. Clearing the pointer keeps field names from landing in the
            // previous entry.
            type = match[1];
            fields = nullptr;
        } else if (std::regex_match(line, match, namedLine)) {
            // Creates the entry even if no fields follow, so types without fields are listed with
            // an empty set. For type_name, the type and named lines make the key (type_name,
            // true), and the field line "name" then fills its set with that one word.
            fields = &types[{type, match[1] == "true"}];
        } else if (line == "    \"fields\": {") {
            // The line must match in full, so an entry written as "fields": {}, does not open a
            // section that nothing would close.
            inFields = true;
        } else if (inFields && line.rfind("    }", 0) == 0) {
            // rfind with position 0 is a test for the beginning of the line, so the closing brace
            // matches with or without a comma.
            inFields = false;
        } else if (inFields && fields && std::regex_match(line, match, fieldLine)) {
            fields->insert(match[1]);
        }
    }
    return types;
}

TEST(SqliteLanguage, NodeTypesFileListsTheTypesAndFieldsOthersRelyOn)
{
    const auto types = committedNodeTypes();
    ASSERT_FALSE(types.empty()) << "src/node-types.json could not be read";
    // An empty set is a claim too: the comparison below is exact, so sql_stmt must have no field
    // at all, while explain_query_plan must have both of its fields and no others.
    const std::map<std::string, std::set<std::string>> named{
        {"sql_stmt_list", {}}, {"sql_stmt", {}}, {"explain_query_plan", {"explain", "query_plan"}},
        {"create_table_stmt", {}}, {"schema_object_name", {}}, {"column_def", {}}, {"identifier", {}},
        {"string_literal", {}}, {"type_name", {"name"}}, {"column_constraint", {}}, {"table_constraint", {}},
        {"select_stmt", {}}, {"schema_pragma_name", {"name"}}, {"comment", {}}};
    for (const auto &[type, fields] : named) {
        const auto found = types.find({type, true});
        ASSERT_NE(found, types.end()) << type;
        EXPECT_EQ(found->second, fields) << type;
    }
    for (const char *token : {"(", ")", ",", ";"})
        EXPECT_EQ(types.count({token, false}), 1u) << token;

    // No other node type carries a field.
    std::size_t withFields = 0;
    // Counts the entries with at least one field. The expected 3 are explain_query_plan, type_name
    // and schema_pragma_name from the table above, so a field on a further type raises the total
    // even if that type is not in the table.
    for (const auto &entry : types)
        withFields += entry.second.empty() ? 0 : 1;
    EXPECT_EQ(withFields, 3u);
}

} // namespace
