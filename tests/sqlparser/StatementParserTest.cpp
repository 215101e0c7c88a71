/*
 * Follows SQL text on its way to a list of statements. The lexer cuts the text at semicolons and
 * hands each segment that holds more than white space and comments to a callback, with its
 * normalized text, its kind text and its byte positions. StatementParser turns the segments into
 * statements, joins the pieces of a trigger body into one and tracks whether a transaction is
 * open. The tests take these steps in that order. A parser keeps its statements and state from one
 * parse to the next, so the table tests build a fresh one for each case.
 */
#include "StatementTestSupport.h"
#include "sqlparser/ClassificationText.h"
#include "sqlparser/StatementClassifier.h"
#include "sqlparser/StatementParser.h"
#include "sqlparser/StatementParserLexer.h"
#include "sqlparser/UnparsedStatement.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// One expected statement: its kind by name, and its range in bytes with the upper end excluded, so
// "SELECT 1;" is 0 to 9.
struct Expected {
    std::string kind;
    std::size_t lower;
    std::size_t upper;
};

// The name serves only to label the row in test output. An empty list of statements means that the
// text must yield nothing.
struct SplitCase {
    std::string name;
    std::string sql;
    std::vector<Expected> statements;
};

// Shows the row's name instead of its SQL, which may hold line breaks and unusual characters.
void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.name;
}

// Every statement's text is the slice of the parsed text over its range.
void expectSplit(const std::string &sql, const StatementList &statements, const std::vector<Expected> &expected)
{
    // Fatal, because the loop indexes both lists; the message lists the kinds that did come back.
    // It leaves only this helper and not the calling test, so the call is best kept last in a
    // test.
    ASSERT_EQ(statements.size(), expected.size()) << testing::PrintToString(kindNames(statements));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Names the position of the statement in the list, which the checks below do not print.
        SCOPED_TRACE(i);
        const RawSQL &raw = statements[i]->rawSQL();
        EXPECT_EQ(statementKindName(statements[i]->kind()), expected[i].kind);
        EXPECT_EQ(raw.range, (RawSQL::Range{expected[i].lower, expected[i].upper}));
        // Holds for statements made of one segment. An assembled trigger may have a text shorter
        // than its range, and AssembledTriggerJoinsItsSegments covers that.
        EXPECT_EQ(statements[i]->text(), sql.substr(raw.range.lower, raw.range.length()));
    }
}

class StatementSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(StatementSplitTest, SplitsIntoRanges)
{
    // A new parser for each row: parse appends, so a shared one would also return the statements
    // of earlier rows.
    StatementParser parser;
    const auto statements = parser.parse(GetParam().sql);
    expectSplit(GetParam().sql, statements, GetParam().statements);
}

// A statement runs from the end of the previous semicolon through its own, leading spaces and
// comments included. In "SELECT 1;;SELECT 2;" the first ends at 9, the second semicolon fills 9 to
// 10 and belongs to no statement, and the next starts at 10. Offsets count UTF-8 bytes: é takes
// two, so the first statement of utf8Offsets ends at 12, and the two three-byte characters carry
// the second to 28. A comment after the last semicolon makes no statement.
INSTANTIATE_TEST_SUITE_P(Splitter, StatementSplitTest, testing::Values(
    SplitCase{"empty", "", {}},
    SplitCase{"onlyCommentsAndSemicolons", "  -- a ; b\n /* ; */ ;;\t; ", {}},
    SplitCase{"noSemicolon", "SELECT 1", {{"SelectStatement", 0, 8}}},
    SplitCase{"closingSemicolon", "SELECT 1;", {{"SelectStatement", 0, 9}}},
    SplitCase{"emptySegmentBelongsToNone", "SELECT 1;;SELECT 2;", {{"SelectStatement", 0, 9}, {"SelectStatement", 10, 19}}},
    SplitCase{"leadingCommentIsPartOfTheStatement", "/* a */ SELECT 1; -- tail",
              {{"SelectStatement", 0, 17}}},
    SplitCase{"semicolonsInLiteralsAndNames",
              "SELECT 'a;b'; SELECT \"c;d\" FROM [e;f]; SELECT `g;h`",
              {{"SelectStatement", 0, 13}, {"SelectStatement", 13, 38}, {"SelectStatement", 38, 51}}},
    SplitCase{"semicolonsInComments", "SELECT 1 -- ;\n; SELECT /* ; */ 2;",
              {{"SelectStatement", 0, 15}, {"SelectStatement", 15, 33}}},
    SplitCase{"doubledQuoteStaysInTheLiteral", "SELECT 'it''s;'; SELECT 2",
              {{"SelectStatement", 0, 16}, {"SelectStatement", 16, 25}}},
    SplitCase{"unterminatedLiteralRunsToTheEnd", "SELECT 'abc; SELECT 2", {{"SelectStatement", 0, 21}}},
    SplitCase{"unterminatedCommentRunsToTheEnd", "SELECT 1 /* ; SELECT 2", {{"SelectStatement", 0, 22}}},
    SplitCase{"commentOpenerDoesNotCloseItself", "SELECT 1 /*/ ; */; SELECT 2",
              {{"SelectStatement", 0, 18}, {"SelectStatement", 18, 27}}},
    SplitCase{"utf8Offsets", "SELECT 'é';SELECT '日本';", {{"SelectStatement", 0, 12}, {"SelectStatement", 12, 28}}},
    // Delimiters are code points, as SQLite reads them: marks around them
    // and canonically equivalent characters change nothing.
    SplitCase{"greekQuestionMarkIsNoSemicolon", "SELECT 1\u037eSELECT 2", {{"SelectStatement", 0, 18}}},
    SplitCase{"semicolonBeforeAMarkEndsTheStatement", "SELECT 1;\u0301SELECT 2",
              {{"SelectStatement", 0, 9}, {"UnparsedStatement", 9, 19}}},
    SplitCase{"semicolonAfterAPrependedCharacterEndsTheStatement", "SELECT 1\u0600;SELECT 2",
              {{"SelectStatement", 0, 11}, {"SelectStatement", 11, 19}}},
    SplitCase{"quoteBeforeAMarkOpensALiteral", "SELECT '\u0301; SELECT 2", {{"SelectStatement", 0, 20}}},
    SplitCase{"canonicalGraveAccentQuotesNothing", "SELECT \u1fefa;b\u1fef FROM t",
              {{"SelectStatement", 0, 12}, {"UnparsedStatement", 12, 23}}},
    SplitCase{"crlf", "SELECT 1\r\n;\r\nSELECT 2\r\n", {{"SelectStatement", 0, 11}, {"SelectStatement", 11, 23}}},
    SplitCase{"unparsedKeepsItsPlace", "VALUES (1); SELECT 2",
              {{"UnparsedStatement", 0, 11}, {"SelectStatement", 11, 20}}}));

// The classification text of each segment, as the scanner hands it over.
TEST(StatementLexerTest, ClassificationTexts)
{
    const struct {
        std::string sql;
        std::vector<std::string> segments;
    } cases[] = {
        {"SELECT a\nFROM t", {"SELECT a FROM t"}},
        // A comment counts as one space.
        {"SELECT a--c\nFROM t", {"SELECT a FROM t"}},
        {"SELECT a --c\r\nFROM t", {"SELECT a FROM t"}},
        {"SELECT/* c */a", {"SELECT a"}},
        {"SELECT /* c */ a", {"SELECT a"}},
        {"DELETE/* c */FROM t", {"DELETE FROM t"}},
        {"DELETE -- c\nFROM t", {"DELETE FROM t"}},
        {"CREATE/**/TRIGGER", {"CREATE TRIGGER"}},
        {"a/*x*/ /*y*/\n--z\n b", {"a b"}},
        {"SELECT  a   b    c", {"SELECT a b c"}},
        {"SELECT\ta\r\n\r\nFROM\rt\u00a0\u2003WHERE\u2028x", {"SELECT a FROM t WHERE x"}},
        {"  \n SELECT 1 \t ;  ; x", {"SELECT 1", "x"}},
        {"SELECT 'a\n  b', \"c  d\", [e\tf], `g\rh`", {"SELECT 'a\n  b', \"c  d\", [e\tf], `g\rh`"}},
        {"SELECT 'a  ", {"SELECT 'a"}},
        {"SELECT 'a\u3000\u2029", {"SELECT 'a"}},
        {"SELECT -", {"SELECT -"}},
        {"SELECT 1 -- x", {"SELECT 1"}},
    };
    for (const auto &c : cases) {
        std::vector<std::string> segments;
        StatementParser::Lexer lexer(c.sql, [&](const StatementParser::CurrentStatement &segment) {
            segments.push_back(segment.stmt);
            return true;
        });
        lexer.scan();
        EXPECT_EQ(segments, c.segments) << c.sql;
        // Reaching the end of the input is what sets this state, even when a literal or comment
        // was still open.
        EXPECT_EQ(lexer.state(), StatementParser::Lexer::State::stop);
    }
}

// The bytes are a at 0, semicolons at 1 and 2, b at 3, the two-byte Greek question mark at 4 and
// 5, a space at 6, c at 7, a semicolon at 8 and d at 9. The second segment therefore runs from 3
// to 9, and the last one from 9 to 10 without a semicolon.
TEST(StatementLexerTest, SegmentsAndSemicolonPositions)
{
    std::vector<StatementParser::CurrentStatement> segments;
    StatementParser::Lexer lexer("a;;b\u037e c;d", [&](const StatementParser::CurrentStatement &segment) {
        segments.push_back(segment);
        return true;
    });
    lexer.scan();
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[1].stmt, "b\u037e c");
    EXPECT_EQ(segments[1].start, 3u);
    EXPECT_EQ(segments[1].end, 9u);
    EXPECT_EQ(segments[2].start, 9u);
    EXPECT_EQ(segments[2].end, 10u);
    // These are the positions just after each semicolon. The 3 comes from the empty segment, which
    // has an entry here although no callback ran for it.
    EXPECT_EQ(lexer.semis(), (std::vector<std::size_t>{2, 3, 9}));
    // A scanner that has finished stays finished: a second scan must not hand out the segments
    // again.
    lexer.scan();
    EXPECT_EQ(segments.size(), 3u);
}

// Beside each classification text the scanner hands over the text that the
// kind tests read: upper-cased, literals and quoted names masked. Without it
// (a character outside ASCII outside literals) the tests read the text itself.
TEST(StatementLexerTest, KindTexts)
{
    // Masking puts one underscore for each byte and keeps the quotes, so 'é' becomes two
    // underscores between quotes and lengths do not change. A doubled quote stays visible, as in
    // '__''_', and a line break inside a literal is masked too, so it cannot look like the start
    // of a line. The last row shows the empty kind text that a character outside ASCII and outside
    // literals leads to.
    const struct {
        std::string sql;
        std::string kindText;
    } cases[] = {
        {"select 'a;b', \"c d\" from [e f] -- x\n, `g`", "SELECT '___', \"___\" FROM [___] , `_`"},
        {"insert into t values ('it''s', 'x\ny')", "INSERT INTO T VALUES ('__''_', '___')"},
        {"select '\u00e9'", "SELECT '__'"},
        {"select 'abc", "SELECT '___"},
        {"select \u00e9", ""},
    };
    for (const auto &c : cases) {
        std::vector<std::string> kindTexts;
        StatementParser::Lexer lexer(c.sql, [&](const StatementParser::CurrentStatement &segment) {
            kindTexts.emplace_back(segment.classification);
            return true;
        });
        lexer.scan();
        // Comparing with a list of one also checks that the callback ran exactly once.
        EXPECT_EQ(kindTexts, std::vector<std::string>{c.kindText}) << c.sql;
    }
}

// The kind that the scanner's kind text gives is the kind of the
// classification text itself.
TEST(StatementLexerTest, KindTextsClassifyLikeTheirStatements)
{
    // Single quote marks, brackets and comment openers let a random text open a literal in one
    // place and close it in another, with keywords falling inside or outside it. The accented
    // letter forces some segments to go without a kind text.
    const std::vector<std::string> pieces{
        "SELECT ", "INSERT ", "DELETE FROM ", "UPDATE ", "WITH x AS (", ") ", "CREATE TABLE ", " LIMIT ",
        " RETURNING ", "'", "''", "\"", "[", "]", "`", "\n", " ", "--", "/*", "*/", ";", "a", "\u00e9", "\u2028",
    };
    // A fixed seed, so that a failure comes back on the next run with the same standard library.
    std::mt19937 random(5151);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 30);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += pieces[pick(random)];
        StatementParser::Lexer lexer(text, [&](const StatementParser::CurrentStatement &segment) {
            // An empty kind text means that the scanner made none for this segment, so there is
            // nothing to compare.
            if (!segment.classification.empty()) {
                // The left side reads the kind text as already upper-cased and masked, and the
                // right side starts from the segment's plain text. Both routes have to end at the
                // same kind, or the shortcut would change what a statement is taken for.
                EXPECT_EQ(statementKindName(StatementClassifier::kindOf(ClassificationText::prepared(segment.classification))),
                          statementKindName(StatementClassifier::kindOf(segment.stmt)))
                    << testing::PrintToString(segment.stmt);
            }
            return true;
        });
        lexer.scan();
        // Stops after the first text that fails, since later rounds would mostly repeat the same
        // cause.
        if (HasFailure())
            return;
    }
}

// Comments, string literals and quoted names hide no keyword and add none.
TEST(StatementParserTest, KindsSeeNoCommentsLiteralsOrNames)
{
    const struct {
        std::string sql;
        std::vector<std::string> kinds;
    } cases[] = {
        {"DELETE/* c */FROM t;", {"DeleteStatement"}},
        {"DELETE -- c\nFROM t;", {"DeleteStatement"}},
        {"SELECT--c\na FROM t LIMIT/**/1;", {"SelectLimitedStatement"}},
        {"CREATE/**/TRIGGER tr AFTER INSERT ON t BEGIN UPDATE u SET a = 1; DELETE FROM v; END; SELECT 1;",
         {"CreateTriggerStatement", "SelectStatement"}},
        {"DELETE FROM notes WHERE body = 'todo:\nselect a venue';", {"DeleteStatement"}},
        {"UPDATE notes SET body = 'steps:\ninsert the card' WHERE id = 1;", {"UpdateStatement"}},
        {"CREATE TABLE note(body TEXT DEFAULT 'DELETE FROM t LIMIT 1');", {"CreateTableStatement"}},
        {"CREATE TABLE \"x\nSELECT y\"(a); CREATE VIEW [v\nINSERT INTO w] AS SELECT 1;",
         {"CreateTableStatement", "CreateViewStatement"}},
        {"UPDATE t SET a = `b RETURNING c`; SELECT 1 -- LIMIT 1\n;", {"UpdateStatement", "SelectStatement"}},
        {"INSERT INTO t VALUES ('a'' RETURNING b');", {"InsertStatement"}},
    };
    for (const auto &c : cases) {
        StatementParser parser;
        EXPECT_EQ(kindNames(parser.parse(c.sql)), c.kinds) << c.sql;
    }
}

// A tab or line break between words no longer hides a statement's kind.
TEST(StatementParserTest, WhiteSpaceRunsDoNotHideTheKind)
{
    StatementParser parser;
    // The classifier on its own leaves "SELECT\ta" unparsed; here the scanner has turned the tab
    // into a space first. The two line breaks before LIMIT shrink in the same way, which is why
    // the UPDATE is found to be limited.
    const auto statements = parser.parse("SELECT\ta FROM t; DELETE \nFROM t; UPDATE  t\tSET a = 1\n\nLIMIT 2;");
    EXPECT_EQ(kindNames(statements),
              (std::vector<std::string>{"SelectStatement", "DeleteStatement", "UpdateLimitedStatement"}));
    // The shrinking serves classification only: the statement keeps its leading space and its line
    // break.
    EXPECT_EQ(statements[1]->text(), " DELETE \nFROM t;");
}

// Ends just before the first body statement, so that statement shares a segment with CREATE
// TRIGGER, up to the first semicolon. Used only inside test bodies, which run after it has been
// initialized.
const std::string triggerHead = "CREATE TRIGGER tr AFTER INSERT ON t BEGIN ";

// Later body statements arrive as segments of their own and are joined while their kinds may stand
// in a trigger, until END closes it. One that may not, such as DROP or an INSERT with RETURNING,
// breaks the assembly: an unparsed marker takes the trigger's place, the breaking statement
// follows as itself, and the END after it is a plain EndStatement. The first body statement is not
// tested this way, because it is part of the opening segment, so a DROP there passes.
TEST(StatementParserTest, TriggerAssembly)
{
    const struct {
        std::string name;
        std::string sql;
        std::vector<std::string> kinds;
    } cases[] = {
        {"bodyThenSelect", triggerHead + "UPDATE u SET a = 1; DELETE FROM v; END; SELECT 1;",
         {"CreateTriggerStatement", "SelectStatement"}},
        {"allBodyKinds",
         triggerHead + "SELECT 1; INSERT INTO v VALUES (1); UPDATE v SET a = 1 LIMIT 1; DELETE FROM v LIMIT 1; "
                       "SELECT 1 LIMIT 1; END",
         {"CreateTriggerStatement"}},
        {"dropAsFirstBodyStatement", triggerHead + "DROP TABLE v; END;", {"CreateTriggerStatement"}},
        {"dropBreaks", triggerHead + "UPDATE u SET a = 1; DROP TABLE v; END;",
         {"UnparsedStatement", "DropTableStatement", "EndStatement"}},
        {"returningBreaks", triggerHead + "UPDATE u SET a = 1; INSERT INTO v VALUES (1) RETURNING a; END;",
         {"UnparsedStatement", "InsertReturningStatement", "EndStatement"}},
        {"unparsedBreaks", triggerHead + "UPDATE u SET a = 1; VALUES (1); END;",
         {"UnparsedStatement", "UnparsedStatement", "EndStatement"}},
        // The breaking statement is handled like any other: a trigger that
        // breaks another one is still assembled.
        {"triggerBreaksTrigger",
         triggerHead + "UPDATE u SET a = 1; " + triggerHead + "DELETE FROM v; DELETE FROM w; END;",
         {"UnparsedStatement", "CreateTriggerStatement"}},
        // Inside a transaction a trigger is assembled exactly the same way.
        {"insideTransaction", "BEGIN; " + triggerHead + "UPDATE u SET a = 1; DELETE FROM v; END; COMMIT; " + triggerHead
                                  + "DELETE FROM v; DELETE FROM w; END;",
         {"BeginStatement", "CreateTriggerStatement", "CommitStatement", "CreateTriggerStatement"}},
        // A first body statement that the classifier on its own takes for a
        // limited DELETE does not hide the trigger; its other body statements
        // stay inside it.
        {"limitedDeleteAsFirstBodyStatement",
         triggerHead + "DELETE FROM v WHERE a IN (SELECT a FROM v LIMIT 1); DELETE FROM w; END; SELECT 1;",
         {"CreateTriggerStatement", "SelectStatement"}},
        {"limitedReturningDeleteInTransaction",
         "BEGIN; CREATE TEMP TRIGGER tr AFTER INSERT ON t BEGIN DELETE FROM v RETURNING a LIMIT 1; DELETE FROM w; END;",
         {"BeginStatement", "CreateTriggerStatement"}},
        {"limitedDeleteOutsideATrigger", "DELETE FROM v WHERE a = 1 LIMIT 1; SELECT 1;",
         {"DeleteLimitedStatement", "SelectStatement"}},
        // A trigger without END comes back unparsed, over its whole text.
        {"withoutEnd", "SELECT 1; " + triggerHead + "UPDATE u SET a = 1; DELETE FROM v;",
         {"SelectStatement", "UnparsedStatement"}},
    };
    for (const auto &c : cases) {
        StatementParser parser;
        EXPECT_EQ(kindNames(parser.parse(c.sql)), c.kinds) << c.name;
    }
}

// The leading "SELECT 0;" is nine bytes long, so the trigger starts at 9. Its range spans both
// semicolons of the empty segment while its text leaves one out, which makes the text one byte
// shorter than the range. Code that maps positions in the text back to the source cannot simply
// add the lower bound.
TEST(StatementParserTest, AssembledTriggerJoinsItsSegments)
{
    const std::string trigger = triggerHead + "UPDATE u SET a = 1;; DELETE FROM v; END;";
    const std::string sql = "SELECT 0;" + trigger + " SELECT 1;";
    StatementParser parser;
    const auto statements = parser.parse(sql);
    ASSERT_EQ(kindNames(statements), (std::vector<std::string>{"SelectStatement", "CreateTriggerStatement", "SelectStatement"}));
    const RawSQL &raw = statements[1]->rawSQL();
    EXPECT_EQ(raw.range, (RawSQL::Range{9, 9 + trigger.size()}));
    // The empty segment between the body statements is left out of the text.
    EXPECT_EQ(statements[1]->text(), triggerHead + "UPDATE u SET a = 1; DELETE FROM v; END;");
    // The next statement starts right after the END's semicolon, so its range includes the space
    // in front of it.
    EXPECT_EQ(statements[2]->rawSQL().range, (RawSQL::Range{9 + trigger.size(), sql.size()}));
}

TEST(StatementParserTest, BrokenTriggerMarker)
{
    const struct {
        std::string breaker;
        std::string message;
    } cases[] = {
        {"DROP TABLE v", "Invalid SQL: 'Parse error near line 1: near DROP TABLE'"},
        {"VACUUM", "Invalid SQL: 'Parse error near line 1: near VACUUM'"},
        {"PRAGMA  \u00f1and\u00fa = 1", "Invalid SQL: 'Parse error near line 1: near PRAGMA \u00f1an'"},
        {"PRAGMA n\u0303andu = 1", "Invalid SQL: 'Parse error near line 1: near PRAGMA n\u0303an'"},
    };
    for (const auto &c : cases) {
        StatementParser parser;
        const auto statements = parser.parse(triggerHead + "UPDATE u SET a = 1; " + c.breaker + "; END;");
        ASSERT_GE(statements.size(), 2u);
        // The error is reached through the concrete type, so the cast also checks that the first
        // entry is the marker.
        const auto *marker = dynamic_cast<const UnparsedStatement *>(statements[0].get());
        ASSERT_NE(marker, nullptr) << c.breaker;
        EXPECT_TRUE(marker->error().is<StatementParseError::ErrorNodes>());
        EXPECT_EQ(marker->error().message(), c.message);
        // The marker has no text and no range: it reports the failure, and the trigger's own SQL
        // cannot be read back from it.
        EXPECT_EQ(marker->rawSQL(), RawSQL());
    }
}

// When the input ends inside a trigger, what was collected comes back as one unparsed statement
// with its range and joined text. That sets it apart from a broken trigger, whose marker is empty
// and carries the other kind of error. The parser also returns to its normal state, so a later
// parse does not go on with the old trigger.
TEST(StatementParserTest, UnterminatedTriggerRunsAsUnparsed)
{
    const std::string trigger = triggerHead + "UPDATE u SET a = 1;; DELETE FROM v";
    StatementParser parser;
    const auto statements = parser.parse("SELECT 1;" + trigger);
    ASSERT_EQ(statements.size(), 2u);
    const auto *unparsed = dynamic_cast<const UnparsedStatement *>(statements[1].get());
    ASSERT_NE(unparsed, nullptr);
    EXPECT_TRUE(unparsed->error().is<StatementParseError::Error>());
    EXPECT_EQ(unparsed->rawSQL().range, (RawSQL::Range{9, 9 + trigger.size()}));
    EXPECT_EQ(unparsed->text(), triggerHead + "UPDATE u SET a = 1; DELETE FROM v");
    EXPECT_TRUE(std::holds_alternative<StatementParser::Normal>(parser.state()));
}

// The END of a trigger must not be taken for the end of a transaction: after "BEGIN;" and a full
// trigger the transaction is still open. It also survives a trigger that is broken or runs out of
// input. In the last row there was no BEGIN, so the first END closes the trigger and the second
// leaves no transaction open.
TEST(StatementParserTest, TransactionState)
{
    const struct {
        std::string sql;
        bool inTransaction;
    } cases[] = {
        {"BEGIN;", true},
        {"BEGIN; SELECT 1; END;", false},
        {"BEGIN; COMMIT;", false},
        {"BEGIN; ROLLBACK;", false},
        {"BEGIN; ROLLBACK TRANSACTION;", false},
        {"BEGIN; END TRANSACTION;", false},
        {"begin; end transaction t;", false},
        // Rolling back to a savepoint ends no transaction.
        {"BEGIN; ROLLBACK TO s;", true},
        {"BEGIN; rollback transaction to savepoint s;", true},
        {"BEGIN; ROLLBACK TRANSACTION t TO s;", true},
        {"BEGIN; ROLLBACK TO\n\"s\";", true},
        {"BEGIN; " + triggerHead + "DELETE FROM v; DELETE FROM w; ROLLBACK TO s;", true},
        {"BEGIN; " + triggerHead + "DELETE FROM v; DELETE FROM w; END;", true},
        {"BEGIN; " + triggerHead + "DELETE FROM v; DROP TABLE w;", true},
        {"BEGIN; " + triggerHead + "DELETE FROM v;", true},
        {triggerHead + "DELETE FROM v; END; END;", false},
    };
    for (const auto &c : cases) {
        StatementParser parser;
        parser.parse(c.sql);
        // The state is a variant, so the test asks which alternative it holds; the statements
        // returned by parse do not matter here.
        EXPECT_EQ(std::holds_alternative<StatementParser::InTransaction>(parser.state()), c.inTransaction) << c.sql;
    }
}

// The list grows across calls, but ranges count from the start of the text passed to their own
// call, hence 0 to 8 for the third statement. Earlier statements still give their own text
// although originalSQL now returns the newer input. The open transaction carries over as well.
TEST(StatementParserTest, SecondParseAppends)
{
    StatementParser parser;
    parser.parse("BEGIN; SELECT 1;");
    const auto statements = parser.parse("SELECT 2");
    ASSERT_EQ(kindNames(statements), (std::vector<std::string>{"BeginStatement", "SelectStatement", "SelectStatement"}));
    EXPECT_EQ(statements[1]->text(), " SELECT 1;");
    EXPECT_EQ(statements[2]->rawSQL().range, (RawSQL::Range{0, 8}));
    EXPECT_EQ(parser.originalSQL(), "SELECT 2");
    EXPECT_TRUE(std::holds_alternative<StatementParser::InTransaction>(parser.state()));
}

} // namespace

// Checks that scan, which passes statements to a visitor, gives the same sequence as parse, which
// collects them. The texts include a finished trigger followed by an extra END, a trigger cut off
// by the end of the input, which must still be visited, and an empty text, for which the visitor
// must not run.
TEST(StatementParserTest, ScanVisitsWhatParseReturns)
{
    const std::string texts[] = {
        "PRAGMA foreign_keys=OFF; BEGIN; CREATE TABLE t(a); INSERT INTO t VALUES (';'); COMMIT;",
        "CREATE TRIGGER r AFTER INSERT ON t BEGIN INSERT INTO t VALUES (1); END; END;",
        "CREATE TRIGGER r AFTER INSERT ON t BEGIN INSERT INTO t VALUES (1); SELECT 1",
        "CREATE TRIGGER r AFTER INSERT ON t BEGIN COMMIT; ROLLBACK;",
        "",
    };
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        // Each route gets its own parser, so no state or statement passes from one to the other.
        const StatementList parsed = StatementParser().parse(text);
        // Kind and range are copied out during the visit, so the comparison does not depend on how
        // long a visited statement lives.
        std::vector<std::pair<StatementKind, RawSQL::Range>> visited;
        StatementParser().scan(std::make_shared<const std::string>(text), [&](const Statement &statement) {
            visited.emplace_back(statement.kind(), statement.rawSQL().range);
        });
        // Fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(visited.size(), parsed.size());
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            EXPECT_EQ(visited[i].first, parsed[i]->kind()) << i;
            EXPECT_EQ(visited[i].second, parsed[i]->rawSQL().range) << i;
        }
    }
}
