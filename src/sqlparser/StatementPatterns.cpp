#include "StatementPatterns.h"

#include "ClassificationText.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>

#include <array>
#include <memory>

namespace {

enum Pattern : std::size_t {
    Analyze,
    CreateTable,
    CreateTrigger,
    CreateView,
    DeletePrefix,
    LimitedDelete,
    Insert,
    InsertReturning,
    Select,
    PatternCount,
};

struct PatternSource {
    const char16_t *source;
    uint32_t flags;
};

// "\z" stands for the pattern language's "$" at the very end of the text:
// ICU's "$" would also match before a final line break.
constexpr std::array<PatternSource, PatternCount> sources{{
    {u"ANALYZE([;\\s]?\\z|\\s+.*)", 0},
    {u"CREATE (TEMP |TEMPORARY )?TABLE ", 0},
    {u"CREATE (TEMP |TEMPORARY )?TRIGGER ", 0},
    {u"CREATE (TEMP |TEMPORARY )?VIEW ", 0},
    {u"(WITH .* DELETE FROM |DELETE FROM )", 0},
    {u"(WITH .* DELETE FROM |DELETE FROM ).* LIMIT ", 0},
    {u"^(WITH .+)?(INSERT |REPLACE )", UREGEX_MULTILINE},
    {u"^(WITH .+)?(INSERT |REPLACE ).*( RETURNING )", UREGEX_MULTILINE},
    {u"^\\s*((SELECT )|WITH .*(SELECT )).+", UREGEX_MULTILINE},
}};

using CompiledPatterns = std::array<std::unique_ptr<icu::RegexPattern>, PatternCount>;

const CompiledPatterns &compiledPatterns()
{
    // Built once under the language's thread-safe static initialisation;
    // RegexPattern is safe to share for reading.
    static const CompiledPatterns patterns = [] {
        CompiledPatterns result;
        for (std::size_t i = 0; i < PatternCount; ++i) {
            UErrorCode status = U_ZERO_ERROR;
            UParseError parseError;
            result[i].reset(icu::RegexPattern::compile(icu::UnicodeString(sources[i].source), sources[i].flags,
                                                       parseError, status));
            if (U_FAILURE(status))
                result[i].reset();
        }
        return result;
    }();
    return patterns;
}

// A matcher of this thread over `text`, or null when the pattern is missing
// (the constant patterns always compile). Matchers are not shareable between
// threads, so each thread keeps its own and resets it for every text.
icu::RegexMatcher *matcherFor(Pattern pattern, const icu::UnicodeString &text)
{
    thread_local std::array<std::unique_ptr<icu::RegexMatcher>, PatternCount> matchers;
    auto &matcher = matchers[pattern];
    if (!matcher) {
        const auto &compiled = compiledPatterns()[pattern];
        if (!compiled)
            return nullptr;
        UErrorCode status = U_ZERO_ERROR;
        matcher.reset(compiled->matcher(status));
        if (U_FAILURE(status)) {
            matcher.reset();
            return nullptr;
        }
    }
    matcher->reset(text);
    return matcher.get();
}

bool regexPrefix(Pattern pattern, const ClassificationText &text)
{
    icu::RegexMatcher *matcher = matcherFor(pattern, text.upper());
    if (!matcher)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    const bool found = matcher->lookingAt(status);
    return U_SUCCESS(status) && found;
}

bool regexSearch(Pattern pattern, const ClassificationText &text)
{
    icu::RegexMatcher *matcher = matcherFor(pattern, text.upper());
    return matcher && matcher->find();
}

// The white space of the pattern engine's "\s".
bool isPatternSpace(char16_t c)
{
    if (c < 0x80)
        return c == ' ' || (c >= '\t' && c <= '\r');
    return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE);
}

constexpr auto npos = ClassificationText::npos;

bool fastCreate(const ClassificationText &text, std::string_view object)
{
    constexpr std::string_view create = "CREATE ";
    if (!text.matchesAt(0, create))
        return false;
    std::size_t at = create.size();
    if (text.matchesAt(at, "TEMP "))
        at += 5;
    else if (text.matchesAt(at, "TEMPORARY "))
        at += 10;
    // TEMP, TEMPORARY and the object words exclude one another, so there
    // is only one way to read the text.
    return text.matchesAt(at, object);
}

// Whether the compiled pattern has to decide: with line breaks "^" and "."
// no longer come down to literal tests at the start.
bool regexNeeded(const ClassificationText &text, StatementPatterns::Engine engine)
{
    return engine == StatementPatterns::Engine::regex || text.hasLineTerminator();
}

} // namespace

bool StatementPatterns::analyze(const ClassificationText &text, Engine engine)
{
    if (!text.matchesAt(0, "ANALYZE"))
        return false;
    if (regexNeeded(text, engine))
        return regexPrefix(Analyze, text);
    if (text.size() == 7)
        return true;
    return (text.size() == 8 && text.unitAt(7) == u';') || isPatternSpace(text.unitAt(7));
}

bool StatementPatterns::createTable(const ClassificationText &text, Engine engine)
{
    if (engine == Engine::regex)
        return regexPrefix(CreateTable, text);
    return fastCreate(text, "TABLE ");
}

bool StatementPatterns::createTrigger(const ClassificationText &text, Engine engine)
{
    if (engine == Engine::regex)
        return regexPrefix(CreateTrigger, text);
    return fastCreate(text, "TRIGGER ");
}

bool StatementPatterns::createView(const ClassificationText &text, Engine engine)
{
    if (engine == Engine::regex)
        return regexPrefix(CreateView, text);
    return fastCreate(text, "VIEW ");
}

bool StatementPatterns::deletePrefix(const ClassificationText &text, Engine engine)
{
    const bool plain = text.matchesAt(0, "DELETE FROM ");
    if (!plain && !text.matchesAt(0, "WITH "))
        return false;
    if (regexNeeded(text, engine))
        return regexPrefix(DeletePrefix, text);
    return plain || text.find(" DELETE FROM ", 5) != npos;
}

bool StatementPatterns::limitedDelete(const ClassificationText &text, Engine engine)
{
    const auto compute = [&]() -> std::size_t {
        // Any match holds "DELETE FROM " followed later by " LIMIT "; a
        // match of the WITH branch contains a match of the plain one.
        const std::size_t verb = text.find("DELETE FROM ");
        if (verb == npos || text.find(" LIMIT ", verb + 12) == npos)
            return 0;
        if (regexNeeded(text, engine))
            return regexSearch(LimitedDelete, text) ? 1 : 0;
        return 1;
    };
    if (engine == Engine::regex)
        return compute() != 0;
    return text.shared(ClassificationText::Shared::limitedDelete, compute) != 0;
}

namespace {

// Without line breaks the insert patterns can only match at the start: the
// end of the earliest INSERT/REPLACE keyword that a match may use, or npos.
std::size_t earliestInsertKeywordEnd(const ClassificationText &text)
{
    if (text.matchesAt(0, "INSERT "))
        return 7;
    if (text.matchesAt(0, "REPLACE "))
        return 8;
    if (!text.matchesAt(0, "WITH "))
        return npos;
    // "WITH .+" takes at least one character before the keyword.
    const std::size_t insert = text.find("INSERT ", 6);
    const std::size_t replace = text.find("REPLACE ", 6);
    std::size_t end = npos;
    if (insert != npos)
        end = insert + 7;
    if (replace != npos && replace + 8 < end)
        end = replace + 8;
    return end;
}

// Every match of the insert patterns holds one of these; without them the
// compiled pattern need not run.
bool hasInsertKeyword(const ClassificationText &text)
{
    return text.find("INSERT ") != npos || text.find("REPLACE ") != npos;
}

} // namespace

bool StatementPatterns::insert(const ClassificationText &text, Engine engine)
{
    if (regexNeeded(text, engine))
        return hasInsertKeyword(text) && regexSearch(Insert, text);
    return earliestInsertKeywordEnd(text) != npos;
}

bool StatementPatterns::insertReturning(const ClassificationText &text, Engine engine)
{
    if (regexNeeded(text, engine))
        return text.find(" RETURNING ") != npos && hasInsertKeyword(text) && regexSearch(InsertReturning, text);
    const std::size_t keywordEnd = earliestInsertKeywordEnd(text);
    return keywordEnd != npos && text.find(" RETURNING ", keywordEnd) != npos;
}

std::optional<std::size_t> StatementPatterns::selectGroupEnd(const ClassificationText &text, Engine engine)
{
    const auto compute = [&]() -> std::size_t {
        if (regexNeeded(text, engine)) {
            // Every match holds "SELECT ".
            if (text.find("SELECT ") == npos)
                return npos;
            icu::RegexMatcher *matcher = matcherFor(Select, text.upper());
            if (!matcher)
                return npos;
            std::size_t groupEnd = npos;
            while (matcher->find()) {
                UErrorCode status = U_ZERO_ERROR;
                const int32_t end = matcher->end(1, status);
                if (U_SUCCESS(status) && end >= 0)
                    groupEnd = static_cast<std::size_t>(end);
            }
            return groupEnd;
        }
        // One line: the only match starts at 0 and runs to the end.
        const std::size_t size = text.size();
        std::size_t at = 0;
        while (at < size && isPatternSpace(text.unitAt(at)))
            ++at;
        if (text.matchesAt(at, "SELECT ") && size > at + 7)
            return at + 7;
        if (!text.matchesAt(at, "WITH ") || size < at + 5 + 8)
            return npos;
        // The greedy ".*" gives back characters until a "SELECT " follows
        // that still has a character after it.
        const std::size_t select = text.rfind("SELECT ", size - 8);
        if (select == npos || select < at + 5)
            return npos;
        return select + 7;
    };
    const std::size_t groupEnd =
        engine == Engine::regex ? compute() : text.shared(ClassificationText::Shared::selectGroupEnd, compute);
    if (groupEnd == npos)
        return std::nullopt;
    return groupEnd;
}
