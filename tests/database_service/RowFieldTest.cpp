/*
 * Covers how result values are held, shown and packed. Single fields are checked for display text,
 * type and counted size; then rows go through ResultRows::Builder, field by field with endRow
 * after each row, and are read back from the finished result as whole fields or as views. Views
 * matter for large values, since they can return a short prefix. The last test covers the indented
 * text of a query plan.
 */
#include "database_service/Explain.h"
#include "database_service/ResultRows.h"
#include "database_service/RowField.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
TEST(RowFieldTest, DisplayTexts)
{
    // The counted size is 8 for numbers, the stored byte length for text and blobs, and 0 for
    // null. "h\xC3\xA9llo" has five characters but counts 6, and the invalid byte \xFF counts 1
    // although it is shown as a replacement character. Reals keep a point or an exponent, so 1.0
    // can't be taken for the integer 1; the exponent form appears at 1e-05 and 1e+16, while 0.0001
    // stays plain.
    const struct {
        RowField field;
        const char *text;
        RowFieldType type;
        std::int64_t counted;
    } cases[] = {
        {RowField::integer(42), "42", RowFieldType::int_, 8},
        {RowField::integer(-7), "-7", RowFieldType::int_, 8},
        {RowField::integer(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808", RowFieldType::int_, 8},
        {RowField::real(1.0), "1.0", RowFieldType::double_, 8},
        {RowField::real(0.1), "0.1", RowFieldType::double_, 8},
        {RowField::real(-2.5), "-2.5", RowFieldType::double_, 8},
        {RowField::real(1e-05), "1e-05", RowFieldType::double_, 8},
        {RowField::real(0.0001), "0.0001", RowFieldType::double_, 8},
        {RowField::real(1e16), "1e+16", RowFieldType::double_, 8},
        {RowField::real(123456789012345.0), "123456789012345.0", RowFieldType::double_, 8},
        {RowField::real(1.0 / 3.0), "0.3333333333333333", RowFieldType::double_, 8},
        {RowField::text(QByteArray("h\xC3\xA9llo")), "h\xC3\xA9llo", RowFieldType::string, 6},
        {RowField::text(QByteArray("a\xFF" "b")), "a\xEF\xBF\xBD" "b", RowFieldType::string, 3},
        {RowField::null(), "NULL", RowFieldType::null, 0},
        {RowField::blob(QByteArray("x")), "BLOB [1 byte]", RowFieldType::blob, 1},
        {RowField::blob(QByteArray("xyz")), "BLOB [3 bytes]", RowFieldType::blob, 3},
        {RowField::blob(QByteArray()), "BLOB [0 bytes]", RowFieldType::blob, 0},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(testCase.field.value(), QString::fromUtf8(testCase.text)) << testCase.text;
        EXPECT_EQ(testCase.field.type(), testCase.type) << testCase.text;
        EXPECT_EQ(testCase.field.countedSize(), testCase.counted) << testCase.text;
        // Only blobs have binary data, and an empty blob still has a value here, unlike null.
        EXPECT_EQ(testCase.field.binary().has_value(), testCase.type == RowFieldType::blob) << testCase.text;
    }
    EXPECT_EQ(RowField::blob(QByteArray("xyz")).binary(), QByteArray("xyz"));
}

TEST(RowFieldTest, RealTextsReadBackToTheSameNumber)
{
    // The values include a sum that needs 17 significant digits, a very large number and the
    // smallest subnormal, where a fixed number of decimals would lose the value.
    for (const double value : {0.1 + 0.2, 1e300, -4.9e-324, 2.718281828459045, 1e15 + 0.5}) {
        const QString text = RowField::realText(value);
        EXPECT_EQ(text.toDouble(), value) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e'))) << text.toStdString();
    }
}

// Rows are packed with variable-length fields; every field must read back as
// it was added, across block boundaries and for long values.
TEST(RowFieldTest, PackedRowsReadBackEveryField)
{
    const std::string longText(200, 'x');
    // 3 << 20 is 3 MiB, a single value far longer than the others.
    const std::string hugeBlob(3 << 20, '\x01');
    ResultRows::Builder builder(5);
    const std::size_t rowCount = 60000;
    for (std::size_t index = 0; index < rowCount; ++index) {
        builder.addInteger(static_cast<std::int64_t>(index) - 5);
        builder.addReal(index / 4.0);
        builder.addText(index % 2 ? std::string_view(longText) : std::string_view("short"));
        // Just one row holds the huge blob. Row 1235 is read back as well, to show that the rows
        // after it are still found.
        if (index == 1234)
            builder.addBlob(hugeBlob.data(), hugeBlob.size());
        else
            builder.addBlob("", 0);
        builder.addNull();
        builder.endRow();
    }
    const auto rows = builder.finish();
    ASSERT_EQ(rows->size(), rowCount);
    // Samples the first row, both text lengths, the huge blob with its neighbour, and the last
    // row.
    for (const std::size_t index : {std::size_t(0), std::size_t(1), std::size_t(1234), std::size_t(1235), rowCount - 1}) {
        const std::vector<RowField> fields = rows->row(index).fields();
        ASSERT_EQ(fields.size(), 5u);
        EXPECT_EQ(fields[0], RowField::integer(static_cast<std::int64_t>(index) - 5));
        EXPECT_EQ(fields[1], RowField::real(index / 4.0));
        EXPECT_EQ(fields[2].bytes().toStdString(), index % 2 ? longText : std::string("short"));
        EXPECT_EQ(fields[3].bytes().size(), index == 1234 ? qsizetype(hugeBlob.size()) : 0);
        EXPECT_EQ(fields[4].type(), RowFieldType::null);
        EXPECT_EQ(rows->row(index).field(2), fields[2]);
        EXPECT_EQ(rows->row(index).id(), static_cast<std::int64_t>(index));
    }

    // Rows without columns hold no data but must still be counted.
    ResultRows::Builder noColumns(0);
    noColumns.endRow();
    noColumns.endRow();
    const auto empty = noColumns.finish();
    EXPECT_EQ(empty->size(), 2u);
    EXPECT_TRUE(empty->row(1).fields().empty());
}

TEST(RowFieldTest, ALeadingByteOrderMarkIsPartOfTheText)
{
    // Decoding UTF-8 with QString drops a leading byte order mark by default, which would change
    // the stored text.
    const QString expected = QChar(0xFEFF) + QStringLiteral("bom");
    EXPECT_EQ(RowField::text(QByteArray("\xEF\xBB\xBF" "bom")).value(), expected);
    ResultRows::Builder builder(1);
    builder.addText("\xEF\xBB\xBF" "bom");
    builder.endRow();
    const auto rows = builder.finish();
    EXPECT_EQ(rows->row(0).fieldView(0).value(), expected);
    // The prefix length counts bytes: the mark takes three, leaving one for the b.
    EXPECT_EQ(rows->row(0).fieldView(0).valuePrefix(4), QString(QChar(0xFEFF)) + QLatin1Char('b'));
}

TEST(RowFieldTest, AFieldViewReadsOnlyThePrefixItIsAskedFor)
{
    // The first character takes two bytes, so the text has 1,000,002 bytes but 1,000,001
    // characters.
    const std::string longText = "\xC3\xA9" + std::string(1'000'000, 'x');
    const QByteArray blob(50'000'000, '\0');
    ResultRows::Builder builder(4);
    builder.addText(longText);
    builder.addBlob(blob.constData(), std::size_t(blob.size()));
    builder.addInteger(7);
    builder.addNull();
    builder.endRow();
    const auto rows = builder.finish();
    const QueryResultRow row = rows->row(0);

    const RowFieldView text = row.fieldView(0);
    EXPECT_EQ(text.type(), RowFieldType::string);
    EXPECT_EQ(text.byteSize(), std::int64_t(longText.size()));
    // Five bytes hold the two-byte character and three x. A limit of one byte would split that
    // character, so the next check expects an empty string.
    EXPECT_EQ(text.valuePrefix(5), QStringLiteral("\u00e9xxx"));
    EXPECT_EQ(text.valuePrefix(1), QString()) << "never half a UTF-8 sequence";
    EXPECT_EQ(text.value().size(), qsizetype(1'000'001));
    // The limit applies to text only: blobs, numbers and null give their full short description
    // even when it is longer than the limit.
    EXPECT_EQ(row.fieldView(1).valuePrefix(10), QStringLiteral("BLOB [50000000 bytes]"));
    EXPECT_EQ(row.fieldView(2).valuePrefix(0), QStringLiteral("7"));
    EXPECT_EQ(row.fieldView(3).valuePrefix(0), QStringLiteral("NULL"));
    EXPECT_EQ(row.fieldView(9).type(), RowFieldType::null) << "outside the columns";
    EXPECT_EQ(row.fieldView(1).toField(), RowField::blob(blob));
}

TEST(RowFieldTest, ExplainDescriptionIndentsByDepth)
{
    // Each node gives its id, its parent's id and its text, with parent 0 for the top level. Node
    // 7 hangs under 5 and node 9 under 7, so their arrows follow 5 and 9 spaces, four more per
    // level.
    const Explain explain({{2, 0, QStringLiteral("SCAN t")},
                           {5, 0, QStringLiteral("LIST SUBQUERY 1")},
                           {7, 5, QStringLiteral("SCAN u")},
                           {9, 7, QStringLiteral("USE TEMP B-TREE")}});
    EXPECT_EQ(explain.description(), QStringLiteral(" \u2502 SCAN t\n"
                                                    " \u2502 LIST SUBQUERY 1\n"
                                                    "     \u21B3 SCAN u\n"
                                                    "         \u21B3 USE TEMP B-TREE\n"));
    // Just the top-level nodes 2 and 5 are listed here; the others are reached through their
    // parents.
    EXPECT_EQ(explain.nodes().size(), 2u);
    EXPECT_TRUE(Explain({}).description().isEmpty());
}
} // namespace
