/*
 * Checks the CSV text made from a row of fields: the quoting of single values, and whole records
 * ended by CR LF. Table cases feed text values through csvLine, and two further tests cover the
 * other field kinds and a separator other than the comma.
 */
#include "project/CsvLine.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CsvCase
{
    const char *name;
    QStringList values;
    QString line;
};

void PrintTo(const CsvCase &value, std::ostream *stream)
{
    *stream << value.name;
}

class CsvLineTest : public testing::TestWithParam<CsvCase>
{
};

// Wraps each string as a text field holding its UTF-8 bytes, the form in which csvLine takes
// values.
QList<RowField> textFields(const QStringList &values)
{
    QList<RowField> fields;
    for (const QString &value : values)
        fields.append(RowField::text(value.toUtf8()));
    return fields;
}

} // namespace

TEST_P(CsvLineTest, writesOneRecordEndedByCrLf)
{
    EXPECT_EQ(csvLine(textFields(GetParam().values)), GetParam().line);
}

// A line break inside a value is quoted, so the record stays one record.
INSTANTIATE_TEST_SUITE_P(
    Rows, CsvLineTest,
    testing::Values(CsvCase{"plain", {"a", "b"}, "a,b\r\n"},
                    CsvCase{"commaAndQuote", {"a", "b,c", "say \"hi\""}, "a,\"b,c\",\"say \"\"hi\"\"\"\r\n"},
                    CsvCase{"lineFeed", {"one\ntwo", "x"}, "\"one\ntwo\",x\r\n"},
                    CsvCase{"carriageReturn", {"one\rtwo"}, "\"one\rtwo\"\r\n"},
                    CsvCase{"crLf", {"one\r\ntwo"}, "\"one\r\ntwo\"\r\n"},
                    CsvCase{"emptyValue", {"a", "", "b"}, "a,,b\r\n"}, CsvCase{"emptyRow", {}, "\r\n"}),
    [](const testing::TestParamInfo<CsvCase> &info) { return std::string(info.param.name); });

TEST(CsvLineValuesTest, usesEachFieldsDisplayText)
{
    // NULL is written as a word, and a blob as a summary of its size, so its bytes do not reach
    // the file.
    EXPECT_EQ(csvLine({RowField::integer(7), RowField::real(1.5), RowField::null(), RowField::blob("\x01\x02")}),
              "7,1.5,NULL,BLOB [2 bytes]\r\n");
}

TEST(CsvFieldTest, quotesForTheGivenSeparator)
{
    EXPECT_EQ(csvField("a;b", u';'), "\"a;b\"");
    // The comma is ordinary text once the separator is a semicolon; line breaks need quotes under
    // either.
    EXPECT_EQ(csvField("a,b", u';'), "a,b");
    EXPECT_EQ(csvField("a\nb", u';'), "\"a\nb\"");
}
