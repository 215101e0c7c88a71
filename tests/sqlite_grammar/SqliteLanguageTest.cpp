#include "SqliteLanguage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

TSSymbol symbolNamed(const char *name, bool named)
{
    return ts_language_symbol_for_name(sqliteLanguage(), name,
                                       static_cast<uint32_t>(std::strlen(name)), named);
}

TEST(SqliteLanguage, IsOneConstantObjectThatTheRuntimeAccepts)
{
    const TSLanguage *language = sqliteLanguage();
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(sqliteLanguage(), language);
    EXPECT_EQ(ts_language_version(language), 14u);

    std::unique_ptr<TSParser, decltype(&ts_parser_delete)> parser(ts_parser_new(), ts_parser_delete);
    EXPECT_TRUE(ts_parser_set_language(parser.get(), language));
}

TEST(SqliteLanguage, HasTheSymbolInventoryOthersCountOn)
{
    const TSLanguage *language = sqliteLanguage();
    EXPECT_EQ(ts_language_symbol_count(language), 307u);

    // Token symbols end at 201 with "<>", rules begin at 202 with the root.
    EXPECT_STREQ(ts_language_symbol_name(language, 1), "_word");
    EXPECT_STREQ(ts_language_symbol_name(language, 2), ";");
    EXPECT_STREQ(ts_language_symbol_name(language, 3), "ABORT");
    EXPECT_STREQ(ts_language_symbol_name(language, 152), "WITHOUT");
    EXPECT_STREQ(ts_language_symbol_name(language, 154), "numeric_literal");
    EXPECT_STREQ(ts_language_symbol_name(language, 201), "<>");
    EXPECT_STREQ(ts_language_symbol_name(language, 202), "sql_stmt_list");
    EXPECT_STREQ(ts_language_symbol_name(language, 285), "upsert_clause");
    EXPECT_STREQ(ts_language_symbol_name(language, 306), "_join_clause_repeat1");

    EXPECT_EQ(ts_language_symbol_type(language, 3), TSSymbolTypeRegular);
    EXPECT_EQ(ts_language_symbol_type(language, 201), TSSymbolTypeAnonymous);
    EXPECT_EQ(ts_language_symbol_type(language, 252), TSSymbolTypeAuxiliary); // _expr
}

TEST(SqliteLanguage, HasExactlyTheThreeFields)
{
    const TSLanguage *language = sqliteLanguage();
    ASSERT_EQ(ts_language_field_count(language), 3u);
    EXPECT_STREQ(ts_language_field_name_for_id(language, 1), "explain");
    EXPECT_STREQ(ts_language_field_name_for_id(language, 2), "name");
    EXPECT_STREQ(ts_language_field_name_for_id(language, 3), "query_plan");
}

TEST(SqliteLanguage, NamesTheNodeTypesOthersRelyOn)
{
    const char *const namedTypes[] = {
        "sql_stmt_list", "sql_stmt", "explain_query_plan", "create_table_stmt",
        "schema_object_name", "column_def", "identifier", "string_literal", "type_name",
        "column_constraint", "table_constraint", "select_stmt", "comment", "numeric_literal",
        "SELECT", "CURRENT_TIMESTAMP"};
    for (const char *type : namedTypes)
        EXPECT_NE(symbolNamed(type, true), 0u) << type;

    for (const char *token : {"(", ")", ",", ";"})
        EXPECT_NE(symbolNamed(token, false), 0u) << token;
}

} // namespace
