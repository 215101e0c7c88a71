/*
 * Checks the statement model without parsing any SQL. Blank statements from the classifier's
 * matcher table are asked the four questions that callers ask about a statement, and the answers
 * are compared with a table by kind. Further tests cover the lookup of a single statement, the
 * keeping of raw text, and the wording of errors and descriptions.
 */
#include "sqlparser/StatementClassifier.h"
#include "sqlparser/StatementKinds.h"
#include "sqlparser/StatementTypes.h"
#include "sqlparser/UnparsedStatement.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

// The rows below fill these fields by position, so their order must not change alone. For
// DropTable, {false, true, true, false} reads: no rows, changes the schema, is a drop, deletes no
// data.
struct Answers {
    bool returnsRows;
    bool schemaChanging;
    bool drop;
    bool deleting;
};

// Every kind the classifier can make, with the four answers.
const std::map<StatementKind, Answers> expectedAnswers{
    {StatementKind::AlterTable, {false, true, false, false}},
    {StatementKind::Analyze, {false, false, false, false}},
    {StatementKind::Attach, {false, true, false, false}},
    {StatementKind::Begin, {false, false, false, false}},
    {StatementKind::Commit, {false, false, false, false}},
    {StatementKind::CreateIndex, {false, true, false, false}},
    {StatementKind::CreateTable, {false, true, false, false}},
    {StatementKind::CreateTrigger, {false, true, false, false}},
    {StatementKind::CreateView, {false, true, false, false}},
    {StatementKind::CreateVirtualTable, {false, true, false, false}},
    {StatementKind::Delete, {false, false, false, true}},
    {StatementKind::DeleteReturning, {true, false, false, true}},
    {StatementKind::DeleteLimited, {false, false, false, true}},
    {StatementKind::DeleteReturningLimited, {true, false, false, true}},
    {StatementKind::Detach, {false, true, false, false}},
    {StatementKind::DropIndex, {false, true, true, false}},
    {StatementKind::DropTable, {false, true, true, false}},
    {StatementKind::DropTrigger, {false, true, true, false}},
    {StatementKind::DropView, {false, true, true, false}},
    {StatementKind::End, {false, false, false, false}},
    {StatementKind::Explain, {true, false, false, false}},
    {StatementKind::ExplainQueryPlan, {true, false, false, false}},
    {StatementKind::Insert, {false, false, false, false}},
    {StatementKind::InsertReturning, {true, false, false, false}},
    {StatementKind::Pragma, {true, false, false, false}},
    {StatementKind::Reindex, {false, false, false, false}},
    {StatementKind::Release, {false, false, false, false}},
    {StatementKind::Rollback, {false, false, false, false}},
    {StatementKind::Savepoint, {false, false, false, false}},
    {StatementKind::Select, {true, false, false, false}},
    {StatementKind::SelectLimited, {true, false, false, false}},
    {StatementKind::Update, {false, false, false, false}},
    {StatementKind::UpdateLimited, {false, false, false, false}},
    {StatementKind::UpdateReturning, {true, false, false, false}},
    {StatementKind::UpdateReturningLimited, {true, false, false, false}},
    {StatementKind::Vacuum, {false, false, false, false}},
};

// Asks three of the questions twice, through the method and through the free function of the same
// name, because both forms must agree; returnsRows is asked only as a free function.
void expectAnswers(const Statement &statement, const Answers &expected)
{
    // The checks below compare bare booleans, so the trace is what names the kind that failed.
    SCOPED_TRACE(statementKindName(statement.kind()));
    EXPECT_EQ(returnsRows(statement), expected.returnsRows);
    EXPECT_EQ(statement.isSchemaChanging(), expected.schemaChanging);
    EXPECT_EQ(statement.isDropStatement(), expected.drop);
    EXPECT_EQ(statement.isDataDeleting(), expected.deleting);
    EXPECT_EQ(isSchemaChanging(statement), expected.schemaChanging);
    EXPECT_EQ(isDropStatement(statement), expected.drop);
    EXPECT_EQ(isDataDeleting(statement), expected.deleting);
}

} // namespace

// Proves a one-to-one match between matchers and expected answers. Equal sizes alone would not do:
// if one kind had two matchers and another had none, both tables would still count 36, but only 35
// kinds would have been seen.
TEST(StatementModelTest, EveryKindAnswersTheQuestionsOfItsClass)
{
    const auto matchers = StatementClassifier::matchers();
    ASSERT_EQ(matchers.size(), expectedAnswers.size());
    std::map<StatementKind, int> seen;
    for (const auto &matcher : matchers) {
        // A fresh statement of the matcher's kind with no text set, hence the default RawSQL and
        // the empty text expected below.
        const auto statement = matcher.create();
        ASSERT_TRUE(statement);
        EXPECT_EQ(statement->kind(), matcher.kind);
        EXPECT_EQ(statement->rawSQL(), RawSQL());
        EXPECT_EQ(statement->text(), "");
        ++seen[matcher.kind];
        // A kind without a row makes at() throw, which GoogleTest reports as a failure; a new
        // matcher therefore needs an entry in the table.
        expectAnswers(*statement, expectedAnswers.at(matcher.kind));
    }
    EXPECT_EQ(seen.size(), expectedAnswers.size());
    // Unparsed is what remains when no matcher accepts, so the loop does not reach it. It answers
    // no to all four questions, even to returnsRows.
    expectAnswers(UnparsedStatement(StatementParseError::error()), {false, false, false, false});
}

// An empty list and a list of two both give null, so callers have to test the result. An unparsed
// statement counts like any other, and the pointer returned is the list's own, not a copy.
TEST(StatementModelTest, SingleStatementOnlyForAListOfOne)
{
    const std::shared_ptr<const Statement> unparsed = std::make_shared<UnparsedStatement>(StatementParseError::error());
    const std::shared_ptr<const Statement> select = std::make_shared<SelectStatement>();
    EXPECT_EQ(singleStatement({}), nullptr);
    EXPECT_EQ(singleStatement({unparsed}), unparsed);
    EXPECT_EQ(singleStatement({select, unparsed}), nullptr);
}

// Comments, outer spaces, letter case and the closing semicolon all survive, as nothing is
// normalized on the way in or out.
TEST(StatementModelTest, TextIsTheRawTextUnchanged)
{
    SelectStatement statement;
    const std::string raw = "  -- note\n  select A from t; ";
    statement.setRawSQL(RawSQL(raw));
    EXPECT_EQ(statement.text(), raw);
}

// Fixes the exact wording. An empty list of errors drops the whole ", errors:" part, a negative
// line number is printed as it is, and a wrapped exception contributes its own what() text.
TEST(StatementModelTest, ErrorMessages)
{
    const struct {
        StatementParseError error;
        std::string message;
    } cases[] = {
        {StatementParseError::invalidInput({"x", 3}, {}), "invalid token encountered: 'x' on line 3"},
        {StatementParseError::invalidInput({"x", 3}, {"n"}), "invalid token encountered: 'x' on line 3, errors: [\"n\"]"},
        {StatementParseError::invalidInput({"", -2}, {"a", "b"}),
         "invalid token encountered: '' on line -2, errors: [\"a\", \"b\"]"},
        {StatementParseError::parseError(std::make_exception_ptr(std::runtime_error("boom"))), "parse error: boom"},
        {StatementParseError::errorNodes(""), "Invalid SQL: ''"},
        {StatementParseError::errorNodes("near x"), "Invalid SQL: 'near x'"},
        {StatementParseError::error(), "parse error"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.error.message(), c.message);
        // Code that catches the error as a std::exception sees only what(), so it has to carry the
        // same words as message().
        EXPECT_STREQ(c.error.what(), c.message.c_str());
    }
    EXPECT_EQ((ErrorToken{"", 7}.description()), "'' on line 7");
}

// Checks the start, the end and the presence of the text, and leaves the rest of the description
// free to change.
TEST(StatementModelTest, UnparsedDescriptionShowsTextAndError)
{
    UnparsedStatement statement(StatementParseError::error());
    statement.setRawSQL(RawSQL("VALUES (1)"));
    const std::string description = statement.description();
    EXPECT_EQ(description.rfind("UnparsedStatement for '", 0), 0u);
    EXPECT_NE(description.find("VALUES (1)"), std::string::npos);
    EXPECT_TRUE(description.ends_with("', error: parse error")) << description;
}
