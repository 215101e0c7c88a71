#include "StatementClassifier.h"

#include "ClassificationText.h"
#include "StatementTypes.h"
#include "UnparsedStatement.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

template <StatementMatcher Kind>
constexpr StatementClassifier::Matcher entry(std::string_view leading)
{
    return {Kind::staticKind, &Kind::matches, &Kind::create, leading};
}

// The order is part of the definition: the returning forms stand before the
// plain forms, whose tests accept their texts too.
constexpr std::array<StatementClassifier::Matcher, 36> matcherTable{
    entry<ExplainStatement>("E"),
    entry<ExplainQueryPlanStatement>("E"),
    entry<SelectStatement>("SW"),
    entry<SelectLimitedStatement>("SW"),
    entry<InsertReturningStatement>("IRW"),
    entry<InsertStatement>("IRW"),
    entry<UpdateReturningLimitedStatement>("U"),
    entry<UpdateReturningStatement>("U"),
    entry<UpdateStatement>("U"),
    entry<UpdateLimitedStatement>("U"),
    entry<DeleteReturningStatement>("DW"),
    entry<DeleteStatement>("DW"),
    entry<DeleteReturningLimitedStatement>(""),
    entry<DeleteLimitedStatement>(""),
    entry<AlterTableStatement>("A"),
    entry<AnalyzeStatement>("A"),
    entry<AttachStatement>("A"),
    entry<BeginStatement>("B"),
    entry<CommitStatement>("C"),
    entry<CreateIndexStatement>("C"),
    entry<CreateTableStatement>("C"),
    entry<CreateTriggerStatement>("C"),
    entry<CreateViewStatement>("C"),
    entry<CreateVirtualTableStatement>("C"),
    entry<DetachStatement>("D"),
    entry<DropIndexStatement>("D"),
    entry<DropTableStatement>("D"),
    entry<DropTriggerStatement>("D"),
    entry<DropViewStatement>("D"),
    entry<EndStatement>("E"),
    entry<PragmaStatement>("P"),
    entry<ReindexStatement>("R"),
    entry<ReleaseStatement>("R"),
    entry<RollbackStatement>("R"),
    entry<SavepointStatement>("S"),
    entry<VacuumStatement>("V"),
};

bool isAsciiSpace(char16_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// For every ASCII character, the indexes of the tests that a one-line text
// beginning with it may pass, in table order.
struct Candidates {
    std::array<std::uint8_t, matcherTable.size()> indexes{};
    std::uint8_t count = 0;
};

constexpr std::array<Candidates, 128> candidatesByFirstCharacter = [] {
    std::array<Candidates, 128> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        for (std::size_t i = 0; i < matcherTable.size(); ++i) {
            const std::string_view leading = matcherTable[i].leading;
            if (leading.empty() || leading.find(static_cast<char>(c)) != std::string_view::npos)
                table[c].indexes[table[c].count++] = static_cast<std::uint8_t>(i);
        }
    }
    return table;
}();

// The entry of the first test that accepts `text`, or null.
const StatementClassifier::Matcher *firstMatch(const ClassificationText &text)
{
    // On one line, without leading white space, the first character rules
    // out every test whose literal or pattern begins otherwise.
    if (text.size() > 0 && !text.hasLineTerminator()) {
        const char16_t first = text.unitAt(0);
        if (first < 0x80 && !isAsciiSpace(first)) {
            const Candidates &candidates = candidatesByFirstCharacter[first];
            for (std::uint8_t k = 0; k < candidates.count; ++k) {
                const auto &matcher = matcherTable[candidates.indexes[k]];
                if (matcher.matches(text))
                    return &matcher;
            }
            return nullptr;
        }
    }
    for (const auto &matcher : matcherTable) {
        if (matcher.matches(text))
            return &matcher;
    }
    return nullptr;
}

bool isWordCharacter(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
        || c >= 0x80;
}

// Where the main statement of a text that begins with WITH starts: the first
// SELECT, INSERT, REPLACE, UPDATE or DELETE outside parentheses, string
// literals and quoted names after WITH. The common table expressions are
// parenthesised, so their verbs never count.
std::optional<std::size_t> mainStatementStart(const ClassificationText &text)
{
    const std::size_t size = text.size();
    if (!text.matchesAt(0, "WITH") || (size > 4 && isWordCharacter(text.unitAt(4))))
        return std::nullopt;
    int depth = 0;
    std::size_t i = 4;
    while (i < size) {
        const char16_t c = text.unitAt(i);
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : static_cast<char>(c);
            const std::size_t end = text.find(std::string_view(&close, 1), i + 1);
            if (end == ClassificationText::npos)
                return std::nullopt;
            i = end + 1;
        } else if (c == '(') {
            ++depth;
            ++i;
        } else if (c == ')') {
            if (depth > 0)
                --depth;
            ++i;
        } else if (isWordCharacter(c)) {
            std::size_t end = i;
            while (end < size && isWordCharacter(text.unitAt(end)))
                ++end;
            if (depth == 0) {
                for (std::string_view verb : {"SELECT", "INSERT", "REPLACE", "UPDATE", "DELETE"}) {
                    if (end - i == verb.size() && text.matchesAt(i, verb))
                        return i;
                }
            }
            i = end;
        } else {
            ++i;
        }
    }
    return std::nullopt;
}

} // namespace

std::span<const StatementClassifier::Matcher> StatementClassifier::matchers()
{
    return matcherTable;
}

namespace {

const StatementClassifier::Matcher *matcherFor(const ClassificationText &upper)
{
    // The verb of the main statement decides a WITH statement: the whole text
    // would be taken for a SELECT by the SELECT inside its first common table
    // expression, hiding a DELETE behind it.
    if (const auto start = mainStatementStart(upper)) {
        if (const auto *matcher = firstMatch(upper.tail(*start)))
            return matcher;
    }
    return firstMatch(upper);
}

} // namespace

std::shared_ptr<Statement> StatementClassifier::classify(std::string_view text)
{
    if (const Matcher *matcher = matcherFor(ClassificationText(text)))
        return matcher->create();
    return std::make_shared<UnparsedStatement>(StatementParseError::error());
}

StatementKind StatementClassifier::kindOf(std::string_view text)
{
    return kindOf(ClassificationText(text));
}

StatementKind StatementClassifier::kindOf(const ClassificationText &text)
{
    const Matcher *matcher = matcherFor(text);
    return matcher ? matcher->kind : StatementKind::Unparsed;
}

bool StatementClassifier::beginsCreateTrigger(std::string_view text)
{
    return CreateTriggerStatement::matches(ClassificationText(text));
}

namespace {

// The next token of `text` at or after `at`, with `at` moved past it: a word,
// a quoted name or literal, or one other character. Answers its start; `at`
// is left at the start too when the text has ended.
std::size_t nextToken(const ClassificationText &text, std::size_t &at)
{
    const std::size_t size = text.size();
    while (at < size && isAsciiSpace(text.unitAt(at)))
        ++at;
    const std::size_t start = at;
    if (at >= size)
        return start;
    const char16_t c = text.unitAt(at);
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
        const char close = c == '[' ? ']' : static_cast<char>(c);
        const std::size_t end = text.find(std::string_view(&close, 1), at + 1);
        at = end == ClassificationText::npos ? size : end + 1;
    } else if (isWordCharacter(c)) {
        while (at < size && isWordCharacter(text.unitAt(at)))
            ++at;
    } else {
        ++at;
    }
    return start;
}

// Whether the token [start, end) of `text` is `word`.
bool isWord(const ClassificationText &text, std::size_t start, std::size_t end, std::string_view word)
{
    return end - start == word.size() && text.matchesAt(start, word);
}

} // namespace

bool StatementClassifier::rollsBackToSavepoint(std::string_view text)
{
    const ClassificationText upper(text);
    if (!RollbackStatement::matches(upper))
        return false;
    // ROLLBACK TO name, ROLLBACK TRANSACTION TO name and ROLLBACK TRANSACTION
    // name TO name, each with an optional SAVEPOINT before the last name.
    std::size_t at = std::string_view("ROLLBACK").size();
    if (at < upper.size() && isWordCharacter(upper.unitAt(at)))
        return false;
    std::size_t token = nextToken(upper, at);
    if (isWord(upper, token, at, "TRANSACTION")) {
        token = nextToken(upper, at);
        if (!isWord(upper, token, at, "TO") && token != at)
            token = nextToken(upper, at);
    }
    if (!isWord(upper, token, at, "TO"))
        return false;
    const std::size_t name = nextToken(upper, at);
    return name != at;
}
