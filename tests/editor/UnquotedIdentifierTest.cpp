/*
 * Checks unquotedIdentifier against a table of identifiers as written and the names they stand
 * for. One parameterised test runs once for each row and takes its name from it.
 */
#include "editor/UnquotedIdentifier.h"

#include <gtest/gtest.h>

namespace {

struct UnquoteCase
{
    const char *name;
    QString written;
    QString meant;
};

// GoogleTest finds this by argument-dependent lookup when it reports a parameter; without it the
// struct would be printed as raw bytes.
void PrintTo(const UnquoteCase &value, std::ostream *stream)
{
    *stream << value.name;
}

class UnquotedIdentifierTest : public testing::TestWithParam<UnquoteCase>
{
};

TEST_P(UnquotedIdentifierTest, givesTheNameTheTextStandsFor)
{
    EXPECT_EQ(unquotedIdentifier(GetParam().written), GetParam().meant);
}

// A doubled quote or backtick inside collapses to one, but a doubled bracket stays: `[a]]b]` gives
// `a]]b`. Either end is stripped without its partner, so `[t"` gives `t`.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnquotedIdentifierTest,
    testing::Values(UnquoteCase{"bare", QStringLiteral("users"), QStringLiteral("users")},
                    UnquoteCase{"doubleQuotes", QStringLiteral("\"my table\""), QStringLiteral("my table")},
                    UnquoteCase{"doubledDoubleQuote", QStringLiteral("\"a\"\"b\""), QStringLiteral("a\"b")},
                    UnquoteCase{"onlyADoubledQuote", QStringLiteral("\"\"\"\""), QStringLiteral("\"")},
                    UnquoteCase{"backticks", QStringLiteral("`x``y`"), QStringLiteral("x`y")},
                    UnquoteCase{"brackets", QStringLiteral("[a]]b]"), QStringLiteral("a]]b")},
                    UnquoteCase{"otherQuotesInside", QStringLiteral("\"a`b\""), QStringLiteral("a`b")},
                    UnquoteCase{"loneOpeningQuote", QStringLiteral("\"t"), QStringLiteral("t")},
                    UnquoteCase{"loneClosingBracket", QStringLiteral("t]"), QStringLiteral("t")},
                    UnquoteCase{"mismatchedPair", QStringLiteral("[t\""), QStringLiteral("t")},
                    UnquoteCase{"empty", QString(), QString()}),
    [](const testing::TestParamInfo<UnquoteCase> &info) { return std::string(info.param.name); });

} // namespace
