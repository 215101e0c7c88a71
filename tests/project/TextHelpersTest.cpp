/*
 * Pins down small text functions with tables of input and expected output: hex encoding, line
 * counting, tidying of SQL statements, slugs, durations and name ordering. The functions are
 * called directly and share no state, so a row can be added without touching the others. Empty
 * input has a row or check of its own in several tables, because its result often breaks the
 * general pattern. The ordering test also covers databases and the stored names of the sort
 * orders.
 */
#include "project/Database.h"
#include "project/FormatDuration.h"
#include "project/SortOrder.h"
#include "project/TextHelpers.h"

#include "support/DocumentsTestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>

TEST(TextHelpers, hexEncodedStringIsLowerCaseTwoDigitsPerByte)
{
    // The explicit lengths matter: without one, QByteArray would stop at the zero byte and be
    // empty. 0x01 must keep its leading zero, and 0xab and 0xff are negative where char is signed,
    // so they must not widen into extra digits.
    const struct {
        QByteArray data;
        QString hex;
    } cases[] = {
        {QByteArray(), QString()},
        {QByteArray("\x00", 1), QStringLiteral("00")},
        {QByteArray("\x01\xab\xff\x10", 4), QStringLiteral("01abff10")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hexEncodedString(c.data), c.hex);
}

TEST(TextHelpers, lineCountCountsLinesNotLineFeeds)
{
    // The result is the number of line feeds plus one, except that empty text has no lines: "\n\n"
    // gives 3. A lone carriage return does not break a line, and "\r\n" counts once, through its
    // line feed.
    const struct {
        QString text;
        qsizetype lines;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("a"), 1},
        {QStringLiteral("a\nb"), 2},
        {QStringLiteral("a\n"), 2},
        {QStringLiteral("\n\n"), 3},
        {QStringLiteral("a\rb"), 1},
        {QStringLiteral("a\r\nb"), 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lineCount(c.text), c.lines) << c.text.toStdString();
}

TEST(TextHelpers, statementWithOneSemicolonTrimsAndEndsWithOneSemicolon)
{
    // Trailing blanks and semicolons go as one run before a single semicolon is put back, so
    // "SELECT 1; ;" ends in one. Line breaks and indentation inside the statement stay. If nothing
    // but semicolons and blanks was there, the result is empty and not ";".
    const struct {
        QString statement;
        QString copied;
    } cases[] = {
        {QStringLiteral("\nSELECT 42 AS answer;"), QStringLiteral("SELECT 42 AS answer;")},
        {QStringLiteral("  SELECT 1"), QStringLiteral("SELECT 1;")},
        {QStringLiteral("SELECT 1; ;\n"), QStringLiteral("SELECT 1;")},
        {QStringLiteral("\n  SELECT a,\n         b\n  FROM t;\n"), QStringLiteral("SELECT a,\n         b\n  FROM t;")},
        {QStringLiteral(" ;\n"), QString()},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(statementWithOneSemicolon(c.statement), c.copied) << c.statement.toStdString();
}

TEST(TextHelpers, joinedOnOneLineTrimsEachLineAndDropsEmptyOnes)
{
    // The line holding only blanks and a tab vanishes without leaving a double space, and the
    // carriage return is trimmed like other white space.
    EXPECT_EQ(joinedOnOneLine(QStringLiteral("\n  SELECT *\n\n \t\n   FROM t;\r\n")), QStringLiteral("SELECT * FROM t;"));
    EXPECT_EQ(joinedOnOneLine(QStringLiteral(" \n ")), QString());
}

TEST(TextHelpers, slugifiedTransliteratesAndJoinsWords)
{
    // Accents are dropped and Cyrillic is spelled in Latin letters. An underscore turns into a
    // hyphen, but hyphens already in the text are not merged, hence "a--b". Text with nothing
    // usable gives no slug, as opposed to an empty one.
    const struct {
        QString text;
        std::optional<QString> slug;
    } cases[] = {
        {QStringLiteral("Hello World"), QStringLiteral("hello-world")},
        {QStringLiteral("  Crème brûlée!! "), QStringLiteral("creme-brulee")},
        {QStringLiteral("Москва"), QStringLiteral("moskva")},
        {QStringLiteral("already-a-slug_2"), QStringLiteral("already-a-slug-2")},
        {QStringLiteral("a--b"), QStringLiteral("a--b")},
        {QStringLiteral("!!!"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(slugified(c.text), c.slug) << c.text.toStdString();
}

TEST(TextHelpers, formatDurationPicksTheUnitByMagnitude)
{
    // A fixed locale keeps the decimal separator independent of the machine's settings.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The given unit does not decide the shown one. 1000 nanoseconds already move up to
    // microseconds, yet 60 seconds stay seconds and 90 become 1.50 minutes. Minutes are the
    // largest unit, so 2 hours read 120.00 minutes.
    const struct {
        Duration duration;
        QString text;
    } cases[] = {
        {{0.5, DurationUnit::nanoseconds}, QStringLiteral("0.50 nanoseconds")},
        {{999, DurationUnit::nanoseconds}, QStringLiteral("999.00 nanoseconds")},
        {{1000, DurationUnit::nanoseconds}, QStringLiteral("1.00 microseconds")},
        {{1.5, DurationUnit::milliseconds}, QStringLiteral("1.50 milliseconds")},
        {{999.994, DurationUnit::milliseconds}, QStringLiteral("999.99 milliseconds")},
        {{1, DurationUnit::seconds}, QStringLiteral("1.00 seconds")},
        {{60, DurationUnit::seconds}, QStringLiteral("60.00 seconds")},
        {{90, DurationUnit::seconds}, QStringLiteral("1.50 minutes")},
        {{2, DurationUnit::hours}, QStringLiteral("120.00 minutes")},
        {{0, DurationUnit::seconds}, QStringLiteral("0.00 seconds")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatDuration(c.duration, english), c.text);

    EXPECT_EQ(formatDuration(std::chrono::milliseconds(2500), english), QStringLiteral("2.50 seconds"));
    // 1234.5 milliseconds are 1.2345 seconds, rounded to 1.23. The locale changes the separator
    // only; the unit's name stays English.
    EXPECT_EQ(formatDuration(Duration{1234.5, DurationUnit::milliseconds}, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("1,23 seconds"));
}

TEST(TextHelpers, sortOrderComparesScalarsAfterComposition)
{
    const QString composed = QStringLiteral("\u00e9");  // é
    const QString decomposed = QStringLiteral("e\u0301"); // e + combining acute
    // The last field tells whether a comes strictly before b. Equal names give false in both
    // orders, as sorting algorithms require of a comparison. Accented letters get no alphabetical
    // treatment: é is U+00E9 and therefore sorts after f, U+0066.
    const struct {
        QString a;
        QString b;
        SortOrder order;
        bool before;
    } cases[] = {
        {QStringLiteral("a"), QStringLiteral("b"), SortOrder::nameAsc, true},
        {QStringLiteral("b"), QStringLiteral("a"), SortOrder::nameAsc, false},
        {QStringLiteral("a"), QStringLiteral("b"), SortOrder::nameDesc, false},
        {QStringLiteral("b"), QStringLiteral("a"), SortOrder::nameDesc, true},
        {QStringLiteral("B"), QStringLiteral("a"), SortOrder::nameAsc, true},  // case-sensitive
        {QStringLiteral("same"), QStringLiteral("same"), SortOrder::nameAsc, false},
        {QStringLiteral("same"), QStringLiteral("same"), SortOrder::nameDesc, false},
        {composed, decomposed, SortOrder::nameAsc, false},  // equal once composed
        {decomposed, composed, SortOrder::nameDesc, false},
        {composed, QStringLiteral("f"), SortOrder::nameAsc, false},
        // U+FF21 sorts below U+1F600 by scalar value, above it in UTF-16 units.
        {QStringLiteral("\uff21"), QStringLiteral("\U0001F600"), SortOrder::nameAsc, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(compare(c.a, c.b, c.order), c.before) << c.a.toStdString() << " / " << c.b.toStdString();

    const Database first(documents_test::makeContext(QStringLiteral("/tmp/a.db"), QStringLiteral("alpha")));
    const Database second(documents_test::makeContext(QStringLiteral("/tmp/b.db"), QStringLiteral("beta")));
    EXPECT_TRUE(compare(first, second, SortOrder::nameAsc));
    EXPECT_TRUE(compare(second, first, SortOrder::nameDesc));
    // A sort order survives the trip through its name, and an unknown name gives no value, leaving
    // the fallback to the caller.
    EXPECT_EQ(sortOrderFromName(sortOrderName(SortOrder::nameDesc)), SortOrder::nameDesc);
    EXPECT_EQ(sortOrderFromName(QStringLiteral("size")), std::nullopt);
}
