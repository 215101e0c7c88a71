/*
 * Drives DefaultSQLHighlights in its two steps: updateTree parses the text or edits the tree kept
 * from the last call, then applyHighlightsForChanges runs the highlight query over that tree and
 * writes attributes into a text storage. RecordingTextStorage records the calls made on it, so
 * many tests compare exact call sequences and not just the final colours. Colouring before the
 * first update does nothing, so the order of the steps matters. Parameterized tests cover the
 * installed query, the mapping of capture names and incremental edits, while QueryFile supplies
 * tiny queries that isolate one rule. LogCapture owns the log sink for the tests that provoke
 * errors.
 */
#include "sqlite_grammar/SqliteLanguage.h"
#include "sqlparser/DefaultSQLHighlights.h"
#include "sqlparser/SqlParserLog.h"
#include "sqlparser/TsQuery.h"
#include "sqlparser/TsQueryCursor.h"
#include "support/RecordingTextStorage.h"
#include "support/SyntaxColouring.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Call = RecordingTextStorage::Call;
using CallKind = RecordingTextStorage::CallKind;

// Expected attributes come from the same provider the highlighters use, so the tests do not depend
// on the actual colours. The lambda takes the place of the captured text, as there is no storage
// to read from here.
TextAttributes attributesOf(SyntaxType type)
{
    return SyntaxColouring::provider()(type, [] { return std::u16string(); });
}

// Parses `text` whole and colours all of it into a fresh storage.
RecordingTextStorage colourFresh(DefaultSQLHighlights &highlighter, const std::u16string &text)
{
    RecordingTextStorage storage(text);
    // Positions and lengths are counted in UTF-16 code units, so a character outside the basic
    // plane counts as two.
    const auto size = static_cast<std::int64_t>(text.size());
    // The arguments are location, new length and change in length. With both lengths equal to the
    // size, the replaced part had length 0, which describes the whole text as just inserted.
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    EXPECT_FALSE(highlighter.updateTree(0, size, size, text).has_value());
    // No range means the whole text.
    EXPECT_FALSE(highlighter.applyHighlightsForChanges(storage, std::nullopt).has_value());
    return storage;
}

// Collects the sqlparser log while it lives.
class LogCapture {
public:
    // The sink holds a pointer to this object, which is why copying is deleted; that also rules
    // out moving.
    LogCapture()
    {
        setSqlParserLogSink([this](SqlParserLogLevel level, std::string_view, std::string_view message) {
            // Messages of other levels are dropped, so tests can count errors exactly.
            if (level == SqlParserLogLevel::error) {
                errors.emplace_back(message);
            }
        });
    }
    // Clears the sink without restoring an earlier one, so two captures must not be alive at the
    // same time.
    ~LogCapture() { setSqlParserLogSink({}); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    std::vector<std::string> errors;
};

// A query file of the test's own in a fresh temporary folder.
class QueryFile {
public:
    // The file is complete once the constructor returns, so a highlighter built afterwards can
    // load it. The object has to stay alive while the path is in use.
    explicit QueryFile(const std::string &source)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelorax-highlight-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, hence the writable string, and
        // creates a folder of its own for each object, so tests running in parallel do not share a
        // file. ADD_FAILURE is used because ASSERT cannot return from a constructor.
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no temporary folder";
        }
        folder_ = pattern;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone reads it.
        std::ofstream(path()) << source;
    }
    // Removes the folder with its content; with copying deleted, no second object can refer to the
    // same folder.
    ~QueryFile() { std::filesystem::remove_all(folder_); }
    QueryFile(const QueryFile &) = delete;
    QueryFile &operator=(const QueryFile &) = delete;

    [[nodiscard]] std::filesystem::path path() const { return folder_ / "highlights.scm"; }

private:
    std::filesystem::path folder_;
};

} // namespace

// "SELECT 1" has 8 units: the keyword covers 0 to 5 and the number sits at 7. The underline is
// removed once, over the span from the first capture to the end of the last, and before the
// colours are set, so the removal cannot strip anything they bring. The blank at 6 gets no colour
// call.
TEST(HighlightTest, ColoursASmallStatementInOneEditingGroup)
{
    DefaultSQLHighlights highlighter(SyntaxColouring::provider());
    ASSERT_TRUE(highlighter.hasQuery());
    const RecordingTextStorage storage = colourFresh(highlighter, u"SELECT 1");
    const std::vector<Call> expected{
        {CallKind::beginEditing},
        {CallKind::removeAttribute, {0, 8}, std::nullopt, TextAttributeName::underlineStyle},
        {CallKind::setAttributes, {0, 6}, attributesOf(SyntaxType::keyword)},
        {CallKind::setAttributes, {7, 1}, attributesOf(SyntaxType::number)},
        {CallKind::endEditing},
    };
    EXPECT_EQ(storage.calls(), expected);
}

TEST(HighlightTest, ReadsTheCapturedTextOnlyWhenTheProviderAsks)
{
    std::vector<std::u16string> objectTexts;
    // Only the object type calls captureText, so any read for another type would show up as an
    // extra call in the storage.
    DefaultSQLHighlights highlighter([&objectTexts](SyntaxType type, const CaptureTextFunction &captureText) {
        if (type == SyntaxType::object) {
            objectTexts.push_back(captureText());
        }
        return attributesOf(type);
    });
    const RecordingTextStorage storage = colourFresh(highlighter, u"SELECT a FROM \"T 1\"");
    EXPECT_EQ(objectTexts, std::vector<std::u16string>{u"\"T 1\""});
    // Both kinds of read are collected, so fetching the whole string instead of the captured part
    // would fail the test too.
    std::vector<Call> reads;
    for (const Call &call : storage.calls()) {
        if (call.kind == CallKind::attributedSubstring || call.kind == CallKind::string) {
            reads.push_back(call);
        }
    }
    // The quoted name starts at 14 and is 5 units long with its quotes; exactly that part is read,
    // once.
    EXPECT_EQ(reads, (std::vector<Call>{{CallKind::attributedSubstring, {14, 5}}}));
}

// Without a tree, colouring reports no error and does not even open an editing group.
TEST(HighlightTest, NothingIsTouchedBeforeTheFirstUpdate)
{
    DefaultSQLHighlights highlighter(SyntaxColouring::provider());
    RecordingTextStorage storage(u"SELECT 1");
    EXPECT_FALSE(highlighter.tree().has_value());
    EXPECT_FALSE(highlighter.applyHighlightsForChanges(storage, Utf16Range{0, 8}).has_value());
    EXPECT_TRUE(storage.calls().empty());
}

// The expected text lists the coloured ranges in text order as text:type, with the blanks between
// them left out.
struct QueryCase {
    const char *name;
    const char *text;
    const char *expected;
};

void PrintTo(const QueryCase &query, std::ostream *stream)
{
    *stream << query.name;
}

class HighlightQueryTest : public testing::TestWithParam<QueryCase> {};

// The highlight query beside the executable colours names, keywords, literals,
// operators and comments as the editor shows them.
TEST_P(HighlightQueryTest, ColoursWithTheInstalledQuery)
{
    // Without a second argument the highlighter loads the query from its default location.
    DefaultSQLHighlights highlighter(SyntaxColouring::provider());
    const std::u16string text = SyntaxColouring::utf16(GetParam().text);
    EXPECT_EQ(SyntaxColouring::describe(colourFresh(highlighter, text)), GetParam().expected);
}

// Neighbouring ranges of the same type appear as one: the two parentheses that end createTable are
// listed as a single )):punctuation. The same word can colour differently by position, as t is an
// object after FROM while an alias is an identifier.
INSTANTIATE_TEST_SUITE_P(
    Statements, HighlightQueryTest,
    testing::Values(
        QueryCase{"select", "SELECT a, count(*) AS n FROM main.t WHERE b / 2 > ?1 AND c = 'x' -- note",
                  "SELECT:keyword a:column ,:punctuation count:function (:punctuation *:operator ):punctuation "
                  "AS:keyword n:identifier FROM:keyword main:schema .:punctuation t:object WHERE:keyword b:column "
                  "/:operator 2:number >:operator ?1:variable AND:keyword c:column =:operator 'x':string "
                  "-- note:comment"},
        QueryCase{"createTable",
                  "CREATE TABLE t (id INTEGER PRIMARY KEY, v VARCHAR(10) DEFAULT x'00', "
                  "CONSTRAINT fk FOREIGN KEY (v) REFERENCES u(x)) /* end */",
                  "CREATE:keyword TABLE:keyword t:object (:punctuation id:column INTEGER:type PRIMARY:keyword "
                  "KEY:keyword ,:punctuation v:column VARCHAR:type (:punctuation 10:number ):punctuation "
                  "DEFAULT:keyword x'00':blob ,:punctuation CONSTRAINT:keyword fk:identifier FOREIGN:keyword "
                  "KEY:keyword (:punctuation v:column ):punctuation REFERENCES:keyword u:object (:punctuation "
                  "x:column )):punctuation /* end */:comment"},
        QueryCase{"pragma", "PRAGMA main.cache_size = -10; PRAGMA foreign_keys = ON",
                  "PRAGMA:keyword main:schema .:punctuation cache_size:pragma =:operator -:operator 10:number "
                  ";:punctuation PRAGMA:keyword foreign_keys:pragma =:operator ON:variable"},
        QueryCase{"upsert", "INSERT INTO t AS z (a) VALUES (:v) ON CONFLICT (a) DO NOTHING",
                  "INSERT:keyword INTO:keyword t:object AS:keyword z:identifier (:punctuation a:column "
                  "):punctuation VALUES:keyword (:punctuation :v:variable ):punctuation ON:keyword CONFLICT:keyword "
                  "(:punctuation a:column ):punctuation DO:keyword NOTHING:keyword"},
        // A name the statement declares itself is no object of the database.
        QueryCase{"commonTableExpression", "WITH c(n) AS (SELECT 1) SELECT n FROM c",
                  "WITH:keyword c:identifier (:punctuation n:column ):punctuation AS:keyword (:punctuation "
                  "SELECT:keyword 1:number ):punctuation SELECT:keyword n:column FROM:keyword c:identifier"},
        QueryCase{"tableAlias", "SELECT x.a FROM t x",
                  "SELECT:keyword x:identifier .:punctuation a:column FROM:keyword t:object x:identifier"},
        QueryCase{"rejectedTextIsPlain", "SELEC x", "SELEC x:identifier"}),
    [](const testing::TestParamInfo<QueryCase> &info) { return std::string(info.param.name); });

// Guards against a capture name in the installed query that the highlighter would skip, or colour
// with no attributes, without any error being reported.
TEST(HighlightTest, TheInstalledQueryUsesOnlyCaptureNamesThatColour)
{
    std::ifstream file(DefaultSQLHighlights::defaultQueryLocation());
    ASSERT_TRUE(file);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto compiled = TsQuery::create(sqliteLanguage(), source);
    ASSERT_TRUE(std::holds_alternative<TsQuery>(compiled));
    // This refers into the variant, so the variant has to outlive it.
    const TsQuery &query = std::get<TsQuery>(compiled);
    // "unknown" is left out on purpose: the editor answers it with no
    // attributes at all, which would strip the font from the range.
    const std::set<std::string_view> colouring{
        "comment", "identifier", "keyword", "function", "number", "string", "operator", "variable",
        "object", "column", "type", "schema", "blob", "punctuation", "pragma", "variable.parameter",
        "punctuation.delimiter", "punctuation.bracket", "type.name", "pragma.name"};
    for (std::uint32_t id = 0; id < query.captureCount(); ++id) {
        EXPECT_TRUE(colouring.count(query.captureName(id))) << query.captureName(id);
    }
}

// An empty type means that the name maps to no SyntaxType and must produce no colour call.
struct CaptureNameCase {
    const char *captureName;
    std::optional<SyntaxType> type;
};

void PrintTo(const CaptureNameCase &capture, std::ostream *stream)
{
    *stream << capture.captureName;
}

class CaptureNameTest : public testing::TestWithParam<CaptureNameCase> {};

// A capture colours as the SyntaxType its name maps to; one that maps to none
// is skipped, but still counts for the span that loses its underline.
TEST_P(CaptureNameTest, MapsTheNameToASyntaxType)
{
    // One pattern with one capture, so the name under test is the only thing that decides the
    // result.
    const QueryFile query(std::string("(numeric_literal) @") + GetParam().captureName);
    DefaultSQLHighlights highlighter(SyntaxColouring::provider(), query.path());
    ASSERT_TRUE(highlighter.hasQuery());
    const RecordingTextStorage storage = colourFresh(highlighter, u"SELECT 12");
    // The literal 12 starts at 7 and is 2 units long. The underline call is expected for every
    // row, mapped or not.
    std::vector<Call> expected{{CallKind::beginEditing},
                               {CallKind::removeAttribute, {7, 2}, std::nullopt, TextAttributeName::underlineStyle}};
    if (GetParam().type) {
        expected.push_back({CallKind::setAttributes, {7, 2}, attributesOf(*GetParam().type)});
    }
    expected.push_back({CallKind::endEditing});
    EXPECT_EQ(storage.calls(), expected);
}

// Names match exactly and with case: "Keyword" maps to nothing. There is no fallback to the part
// before the dot either, since "keyword.control" maps to nothing although "keyword" does; dotted
// names such as "variable.parameter" need a mapping of their own. The rows have no name generator,
// because GoogleTest names cannot hold dots.
INSTANTIATE_TEST_SUITE_P(Names, CaptureNameTest,
                         testing::Values(CaptureNameCase{"keyword", SyntaxType::keyword},
                                         CaptureNameCase{"operator", SyntaxType::operator_},
                                         CaptureNameCase{"unknown", SyntaxType::unknown},
                                         CaptureNameCase{"variable.parameter", SyntaxType::variable},
                                         CaptureNameCase{"punctuation.delimiter", SyntaxType::punctuation},
                                         CaptureNameCase{"punctuation.bracket", SyntaxType::punctuation},
                                         CaptureNameCase{"type", SyntaxType::type},
                                         CaptureNameCase{"type.name", SyntaxType::type},
                                         CaptureNameCase{"pragma.name", SyntaxType::pragma},
                                         CaptureNameCase{"Keyword", std::nullopt},
                                         CaptureNameCase{"keyword.control", std::nullopt},
                                         CaptureNameCase{"string.escape", std::nullopt},
                                         CaptureNameCase{"constant", std::nullopt}));

// SELECT is captured as string and then as comment, and the later one stays. The literal 1 does
// not equal "never", yet the number capture still wins over keyword: tree-sitter leaves predicates
// to its caller, and the highlighter does not apply them.
TEST(HighlightTest, LaterCapturesWinAndPredicatesAreNotEvaluated)
{
    const QueryFile query("(numeric_literal) @keyword\n"
                          "((numeric_literal) @number (#eq? @number \"never\"))\n"
                          "(SELECT) @string (SELECT) @comment\n");
    DefaultSQLHighlights highlighter(SyntaxColouring::provider(), query.path());
    const RecordingTextStorage storage = colourFresh(highlighter, u"SELECT 1");
    EXPECT_EQ(SyntaxColouring::describe(storage), "SELECT:comment 1:number");
}

TEST(HighlightTest, AnEmptyCaptureIsSkippedButWidensTheUnderlineSpan)
{
    // The ")" that the parser assumes at the end is a capture of zero length.
    const QueryFile query("(CREATE) @keyword \")\" @punctuation");
    DefaultSQLHighlights highlighter(SyntaxColouring::provider(), query.path());
    const RecordingTextStorage storage = colourFresh(highlighter, u"CREATE TABLE t (a");
    // The text has 17 units and the assumed parenthesis sits at its very end, so the underline
    // span is 0 to 17; with the keyword alone it would stop at 6. No colour call follows for the
    // empty range.
    const std::vector<Call> expected{
        {CallKind::beginEditing},
        {CallKind::removeAttribute, {0, 17}, std::nullopt, TextAttributeName::underlineStyle},
        {CallKind::setAttributes, {0, 6}, attributesOf(SyntaxType::keyword)},
        {CallKind::endEditing},
    };
    EXPECT_EQ(storage.calls(), expected);
}

TEST(HighlightTest, TextBetweenCapturesOnlyLosesItsUnderline)
{
    DefaultSQLHighlights highlighter(SyntaxColouring::provider());
    // 14 units: the keyword covers 2 to 7 and the number is at 11, so the span from first to last
    // capture is 2 to 12, end excluded.
    const std::u16string text = u"  SELECT   1  ";
    ASSERT_FALSE(highlighter.updateTree(0, 14, 14, text).has_value());
    RecordingTextStorage storage(text);
    // Gives every position a font and an underline beforehand, so that both a lost and a wrongly
    // kept attribute can be seen.
    TextAttributes old;
    old.set(TextAttributeName::font, std::string("old"));
    old.set(TextAttributeName::underlineStyle, textUnderlineStyleSingle | textUnderlinePatternDot);
    storage.fill(old);
    ASSERT_FALSE(highlighter.applyHighlightsForChanges(storage, std::nullopt).has_value());
    TextAttributes withoutUnderline = old;
    withoutUnderline.remove(TextAttributeName::underlineStyle);
    // Index 1 lies before the first capture and keeps everything. Index 9 lies between captures
    // and loses just its underline. Index 12 is the first unit behind the span and is untouched
    // again.
    EXPECT_EQ(storage.attributesAt(1), old);
    EXPECT_EQ(storage.attributesAt(2), attributesOf(SyntaxType::keyword));
    EXPECT_EQ(storage.attributesAt(9), withoutUnderline);
    EXPECT_EQ(storage.attributesAt(11), attributesOf(SyntaxType::number));
    EXPECT_EQ(storage.attributesAt(12), old);
}

// Colouring a range gives what a query cursor limited to that range and run
// over the whole tree gives.
TEST(HighlightTest, ARangeColoursAsACursorOverTheWholeTreeLimitedToIt)
{
    std::ifstream file(DefaultSQLHighlights::defaultQueryLocation());
    const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto compiled = TsQuery::create(sqliteLanguage(), source);
    ASSERT_TRUE(std::holds_alternative<TsQuery>(compiled));
    const TsQuery &query = std::get<TsQuery>(compiled);

    DefaultSQLHighlights highlighter(SyntaxColouring::provider());
    const std::u16string text = u"SELECT a FROM t; -- x\nCREATE TABLE u (b TEXT DEFAULT 'q', c INT);\n"
                                u"^^ UPDATE u SET b = 1 /* y */ WHERE c = 2;\nSELEC";
    // The highlighter has no tree yet, so the whole text is parsed although the edit is described
    // as empty.
    ASSERT_FALSE(highlighter.updateTree(0, 0, 0, text).has_value());
    // The ranges cut through tokens, cover a single blank (16), are empty (64), start at rejected
    // text (66) or run past the end: 90 plus 50 is 140, while the text has 114 units.
    for (const Utf16Range range : {Utf16Range{0, 3}, Utf16Range{5, 20}, Utf16Range{16, 1}, Utf16Range{30, 40},
                                  Utf16Range{64, 0}, Utf16Range{66, 30}, Utf16Range{90, 50}, Utf16Range{0, text.size()}}) {
        RecordingTextStorage viaCursor(text);
        TsQueryCursor cursor;
        // Tree-sitter counts bytes and the text is UTF-16, so each unit is two bytes: the range at
        // 5 with length 20 becomes bytes 10 to 50.
        cursor.setByteRange(static_cast<std::uint32_t>(2 * range.location),
                            static_cast<std::uint32_t>(2 * range.end()));
        cursor.exec(query, highlighter.tree()->rootNode());
        highlighter.applyCaptures(viaCursor, cursor);

        RecordingTextStorage viaRange(text);
        ASSERT_FALSE(highlighter.applyHighlightsForChanges(viaRange, range).has_value());
        // Comparing calls also checks the underline span and the order of the colours, which a
        // comparison of final attributes could miss.
        EXPECT_EQ(viaRange.calls(), viaCursor.calls()) << range.location << "+" << range.length;
    }
}

TEST(HighlightTest, ColoursOnlyTheNodesInTheRange)
{
    DefaultSQLHighlights highlighter(SyntaxColouring::provider());
    const std::u16string text = u"SELECT 1;\nSELECT a FROM t;\nSELECT 3";
    ASSERT_FALSE(highlighter.updateTree(0, 0, 0, text).has_value());
    RecordingTextStorage storage(text);
    // FROM starts at 19 and t is at 24, so the range ends at 25, just before the semicolon, which
    // stays uncoloured.
    ASSERT_FALSE(highlighter.applyHighlightsForChanges(storage, Utf16Range{19, 6}).has_value());
    EXPECT_EQ(SyntaxColouring::describe(storage), "FROM:keyword t:object");

    // A range past the end of the text touches nothing beyond it.
    RecordingTextStorage tail(text);
    // The last SELECT starts at 27, one unit before this range, and is still coloured whole: a
    // node that overlaps the range is not cut at its edge.
    ASSERT_FALSE(highlighter.applyHighlightsForChanges(tail, Utf16Range{28, 1000}).has_value());
    EXPECT_EQ(SyntaxColouring::describe(tail), "SELECT:keyword 3:number");
}

// Location and deleted count are UTF-16 units in the text before the edit.
struct EditCase {
    const char *name;
    std::u16string before;
    std::size_t location;
    std::size_t deleted;
    std::u16string inserted;
};

void PrintTo(const EditCase &edit, std::ostream *stream)
{
    *stream << edit.name;
}

// Each statement takes 34 units, so the text has 5100 and an edit at 2000 falls into the 59th
// statement, with plenty of unchanged tree on both sides. The digits cycle from 0 to 9.
std::u16string manyStatements()
{
    std::u16string text;
    for (int index = 0; index < 150; ++index) {
        text += u"SELECT a, 'ü' FROM t WHERE b = " + std::u16string(1, static_cast<char16_t>(u'0' + index % 10)) +
                u";\n";
    }
    return text;
}

class IncrementalHighlightTest : public testing::TestWithParam<EditCase> {};

// After an edit, the incrementally updated tree colours the text exactly as a
// fresh parse of the edited text does.
TEST_P(IncrementalHighlightTest, MatchesAFreshParse)
{
    const EditCase &edit = GetParam();
    DefaultSQLHighlights incremental(SyntaxColouring::provider());
    // Run for its side effect: it leaves the tree of the old text in the highlighter, which the
    // following update then edits.
    colourFresh(incremental, edit.before);

    std::u16string after = edit.before;
    after.replace(edit.location, edit.deleted, edit.inserted);
    const auto insertedLength = static_cast<std::int64_t>(edit.inserted.size());
    // The length passed is that of the inserted text, and the change is inserted minus deleted.
    // For deleteAcrossStatements this gives location 7, length 0 and change -12.
    ASSERT_FALSE(incremental
                     .updateTree(static_cast<std::int64_t>(edit.location), insertedLength,
                                 insertedLength - static_cast<std::int64_t>(edit.deleted), after)
                     .has_value());
    RecordingTextStorage updated(after);
    ASSERT_FALSE(incremental.applyHighlightsForChanges(updated, std::nullopt).has_value());

    DefaultSQLHighlights fresh(SyntaxColouring::provider());
    const RecordingTextStorage expected = colourFresh(fresh, after);
    // Both trees are dereferenced below, so their presence is required first.
    ASSERT_TRUE(incremental.tree() && fresh.tree());
    // The S-expression shows the structure but no positions. Nodes left at wrong offsets after an
    // edit are caught by the comparison of calls that follows.
    EXPECT_EQ(incremental.tree()->rootNode().toSExpression(), fresh.tree()->rootNode().toSExpression());
    EXPECT_EQ(updated.calls(), expected.calls());
}

// The rows pick edits whose effect reaches beyond the changed place: an opened comment swallows
// the statements after it, and a closed string releases the text it had swallowed. Astral
// characters check the units, since one inserted emoji has length 2 and moves the rest by four
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Edits, IncrementalHighlightTest,
    testing::Values(EditCase{"insertIntoAName", u"SELECT a FROM t; SELECT 2", 8, 0, u"bc"},
                    EditCase{"deleteAcrossStatements", u"SELECT 1; SELECT 2; SELECT 3", 7, 12, u""},
                    EditCase{"replaceAcrossStatements", u"SELECT 1; SELECT 2", 7, 5, u"x FROM t WHERE y = 'é'; SE"},
                    EditCase{"insertAstralCharacter", u"SELECT 'a', b; SELECT c", 9, 0, u"\U0001F600"},
                    EditCase{"replaceAfterAstralCharacters", u"SELECT '\U0001F600\U0001F600', a; SELECT b", 14, 1,
                             u"c, '\U0001F601'"},
                    EditCase{"deleteTheFirstKeyword", u"CREATE TABLE t(a); SELECT 1", 0, 7, u""},
                    EditCase{"appendAStatement", u"SELECT 1", 8, 0, u"; DELETE FROM t WHERE x"},
                    EditCase{"openABlockComment", u"SELECT 1; SELECT 2; SELECT 3", 10, 0, u"/*"},
                    EditCase{"closeAString", u"SELECT 'abc, d FROM t", 12, 0, u"'"},
                    EditCase{"editInTheMiddleOfALongText", manyStatements(), 2000, 1, u"x, y"}),
    [](const testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

// A start of -20 cannot be turned into an edit of the old tree. The update still succeeds, and the
// result equals a fresh parse, so nothing of the old tree is reused.
TEST(HighlightTest, AnEditThatCannotBeExpressedParsesTheWholeText)
{
    DefaultSQLHighlights highlighter(SyntaxColouring::provider());
    colourFresh(highlighter, u"SELECT 1");
    const std::u16string text = u"SELECT a FROM t";
    ASSERT_FALSE(highlighter.updateTree(-20, 1, 1, text).has_value());
    DefaultSQLHighlights fresh(SyntaxColouring::provider());
    colourFresh(fresh, text);
    EXPECT_EQ(highlighter.tree()->rootNode().toSExpression(), fresh.tree()->rootNode().toSExpression());
}

TEST(HighlightTest, AMissingQueryIsLoggedOnceAndLeavesTheTextUncoloured)
{
    // Created before the highlighters, so that an error from their construction is captured.
    const LogCapture log;
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "pelorax-no-such-folder" /
                                          "highlights.scm";
    DefaultSQLHighlights first(SyntaxColouring::provider(), missing);
    // Two highlighters for the same missing file leave one error in total, so the report is not
    // made per object.
    DefaultSQLHighlights second(SyntaxColouring::provider(), missing);
    EXPECT_FALSE(first.hasQuery());
    EXPECT_EQ(log.errors.size(), 1u);

    RecordingTextStorage storage(u"SELECT 1");
    // Parsing does not need the query: the tree is there afterwards, and only colouring becomes a
    // step that does nothing and returns no error.
    ASSERT_FALSE(first.updateTree(0, 8, 8, storage.text()).has_value());
    EXPECT_TRUE(first.tree().has_value());
    EXPECT_FALSE(first.applyHighlightsForChanges(storage, std::nullopt).has_value());
    EXPECT_TRUE(storage.calls().empty());
}

TEST(HighlightTest, AQueryThatDoesNotCompileIsLogged)
{
    const LogCapture log;
    // The syntax is valid but the grammar has no such node, so the failure comes from compiling
    // the query and not from reading the file.
    const QueryFile query("(keyword_that_is_no_node) @keyword");
    DefaultSQLHighlights highlighter(SyntaxColouring::provider(), query.path());
    EXPECT_FALSE(highlighter.hasQuery());
    ASSERT_EQ(log.errors.size(), 1u);
    // Only part of the message is compared, which leaves the wording around it free; the full
    // message is printed on failure.
    EXPECT_NE(log.errors.front().find("unknown node type"), std::string::npos) << log.errors.front();
}

// The tree is built on this thread, and colouring it from another one returns an error before the
// storage is touched, with no editing group opened.
TEST(HighlightTest, ColouringFromAnotherThreadIsRefused)
{
    DefaultSQLHighlights highlighter(SyntaxColouring::provider());
    RecordingTextStorage storage(u"SELECT 1");
    ASSERT_FALSE(highlighter.updateTree(0, 8, 8, storage.text()).has_value());
    const LogCapture log;
    std::optional<HighlightError> error;
    // Joining at once makes the error and the storage readable here without a data race.
    std::thread([&] { error = highlighter.applyHighlightsForChanges(storage, std::nullopt); }).join();
    EXPECT_TRUE(error.has_value());
    EXPECT_TRUE(storage.calls().empty());
}
