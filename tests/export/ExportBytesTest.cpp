// The exact bytes of each format, delimiter and BLOB strategy, written to a
// file and read back.

#include "ExportTestSupport.h"

#include "export/CSVExport.h"
#include "export/MarkdownExport.h"

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace export_test;

namespace {

// Each row probes different escapes. The two-byte BLOB needs its explicit length, because its
// first byte is NUL and would end the literal. The third and fourth rows hold text in the "data"
// column, which the BLOB strategy must leave alone. The empty text of the last row must stay
// distinct from the null of the first, which is written as NULL.
QueryResultSnapshot fixture()
{
    return snapshot({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("note;x"), QStringLiteral("data")},
                    {
                        {RowField::integer(1), text("plain"), RowField::null(), blob(QByteArray("\x00\xff", 2))},
                        {RowField::real(0.5), text("say \"hi\""), text("a,b"), blob(QByteArray())},
                        {RowField::integer(-7), text("line1\r\nline2"), text("tab\there"), text("lone\nlf")},
                        {RowField::real(1e-05), text(""), text("a|b"), text("x;y")},
                    });
}

// Returns a factory rather than a writer, so the case tables below, built at namespace scope
// before main runs, hold only recipes and each test makes its own writer.
std::function<std::unique_ptr<QueryResultExport>()> csv(CSVExport::FieldDelimiter delimiter,
                                                         BlobExportStrategy blobs)
{
    // Captures by value: the factory is called long after this function has returned, when
    // references to its parameters would dangle.
    return [=] {
        return std::make_unique<CSVExport>([=](CSVExport::Configuration &config) {
            config.fieldDelimiter = delimiter;
            config.blobHandling = blobs;
        });
    };
}

// The Markdown counterpart of csv(). It takes no delimiter, since Markdown columns are separated
// by pipes whatever the options.
std::function<std::unique_ptr<QueryResultExport>()> markdown(BlobExportStrategy blobs)
{
    return [=] {
        return std::make_unique<MarkdownExport>([=](MarkdownExport::Configuration &config) { config.blobHandling = blobs; });
    };
}

// One row of the parameterized test: the name becomes part of the test's name, `writer` makes the
// exporter, and `expected` is compared with the whole file.
struct BytesCase {
    const char *name;
    std::function<std::unique_ptr<QueryResultExport>()> writer;
    QByteArray expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of dumping the bytes of the struct.
void PrintTo(const BytesCase &value, std::ostream *out)
{
    *out << value.name;
}


using Delimiter = CSVExport::FieldDelimiter;
using Blobs = BlobExportStrategy;

// The same table in each format. A CSV field is quoted only if it holds the delimiter in use, a
// quote or a line break: "a,b" is quoted with commas but bare with semicolons, where "note;x" and
// "x;y" gain quotes instead, and with tabs it is "tab\there" that does. CSV records end in CRLF
// while breaks inside fields stay as they were; Markdown rows end in LF and inner breaks become
// <br>. The BLOB 00 ff reads as nothing, AP8= or x'00ff', and the empty BLOB shows only as a
// literal, x''.
const BytesCase bytesCases[] = {
    {"csvCommaSkip", csv(Delimiter::comma, Blobs::skip),
     "id,name,note;x,data\r\n"
     "1,plain,NULL,\r\n"
     "0.5,\"say \"\"hi\"\"\",\"a,b\",\r\n"
     "-7,\"line1\r\nline2\",tab\there,\"lone\nlf\"\r\n"
     "1e-05,,a|b,x;y\r\n"},
    {"csvCommaBase64", csv(Delimiter::comma, Blobs::base64),
     "id,name,note;x,data\r\n"
     "1,plain,NULL,AP8=\r\n"
     "0.5,\"say \"\"hi\"\"\",\"a,b\",\r\n"
     "-7,\"line1\r\nline2\",tab\there,\"lone\nlf\"\r\n"
     "1e-05,,a|b,x;y\r\n"},
    {"csvCommaLiteral", csv(Delimiter::comma, Blobs::sqliteLiteral),
     "id,name,note;x,data\r\n"
     "1,plain,NULL,x'00ff'\r\n"
     "0.5,\"say \"\"hi\"\"\",\"a,b\",x''\r\n"
     "-7,\"line1\r\nline2\",tab\there,\"lone\nlf\"\r\n"
     "1e-05,,a|b,x;y\r\n"},
    {"csvSemicolonBase64", csv(Delimiter::semicolon, Blobs::base64),
     "id;name;\"note;x\";data\r\n"
     "1;plain;NULL;AP8=\r\n"
     "0.5;\"say \"\"hi\"\"\";a,b;\r\n"
     "-7;\"line1\r\nline2\";tab\there;\"lone\nlf\"\r\n"
     "1e-05;;a|b;\"x;y\"\r\n"},
    {"csvTabLiteral", csv(Delimiter::tab, Blobs::sqliteLiteral),
     "id\tname\tnote;x\tdata\r\n"
     "1\tplain\tNULL\tx'00ff'\r\n"
     "0.5\t\"say \"\"hi\"\"\"\ta,b\tx''\r\n"
     "-7\t\"line1\r\nline2\"\t\"tab\there\"\t\"lone\nlf\"\r\n"
     "1e-05\t\ta|b\tx;y\r\n"},
    {"markdownSkip", markdown(Blobs::skip),
     "|id|name|note;x|data|\n"
     "| --- | --- | --- | --- |\n"
     "| 1 | plain | NULL |  |\n"
     "| 0.5 | say \"hi\" | a,b |  |\n"
     "| -7 | line1<br>line2 | tab\there | lone<br>lf |\n"
     "| 1e-05 |  | a\\|b | x;y |\n"},
    {"markdownBase64", markdown(Blobs::base64),
     "|id|name|note;x|data|\n"
     "| --- | --- | --- | --- |\n"
     "| 1 | plain | NULL | AP8= |\n"
     "| 0.5 | say \"hi\" | a,b |  |\n"
     "| -7 | line1<br>line2 | tab\there | lone<br>lf |\n"
     "| 1e-05 |  | a\\|b | x;y |\n"},
    {"markdownLiteral", markdown(Blobs::sqliteLiteral),
     "|id|name|note;x|data|\n"
     "| --- | --- | --- | --- |\n"
     "| 1 | plain | NULL | x'00ff' |\n"
     "| 0.5 | say \"hi\" | a,b | x'' |\n"
     "| -7 | line1<br>line2 | tab\there | lone<br>lf |\n"
     "| 1e-05 |  | a\\|b | x;y |\n"},
};

// Every case gets a new fixture object and with it a folder of its own, so the fixed file name
// "out" cannot clash between cases.
class ExportBytesTest : public testing::TestWithParam<BytesCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(ExportBytesTest, writesExactlyTheseBytes)
{
    const QString path = dir.filePath(QStringLiteral("out"));
    // The exporter is a temporary that is gone at the end of this statement, before the file is
    // read back.
    GetParam().writer()->exportTo(fixture(), QUrl::fromLocalFile(path));
    // Compares raw bytes, so a changed line ending or a missing final one fails as well.
    EXPECT_EQ(readFile(path), GetParam().expected);
}

// The generator turns the case name into the test name. GoogleTest accepts only letters, digits
// and underscores there, and each name once, so new cases need a unique plain name.
INSTANTIATE_TEST_SUITE_P(Formats, ExportBytesTest, testing::ValuesIn(bytesCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Has the shape of BytesCase but is a type of its own, for the cases whose result has columns and
// no rows.
struct HeaderCase {
    const char *name;
    std::function<std::unique_ptr<QueryResultExport>()> writer;
    QByteArray expected;
};

// As for BytesCase, failures show the case by its name.
void PrintTo(const HeaderCase &value, std::ostream *out)
{
    *out << value.name;
}


// A header holding the delimiter, quotes, line breaks or pipes keeps the
// record, or the table, whole.
const HeaderCase headerCases[] = {
    {"csvComma", csv(Delimiter::comma, Blobs::skip), "\"a,b\",\"c\"\"d\",\"e\nf\",\"g\rh\",i|j\r\n"},
    {"csvTab", csv(Delimiter::tab, Blobs::skip), "a,b\t\"c\"\"d\"\t\"e\nf\"\t\"g\rh\"\ti|j\r\n"},
    {"markdown", markdown(Blobs::skip), "|a,b|c\"d|e<br>f|g\rh|i\\|j|\n| --- | --- | --- | --- | --- |\n"},
};

// Separate from ExportBytesTest because a parameterized fixture is bound to one parameter type.
class ExportHeaderTest : public testing::TestWithParam<HeaderCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(ExportHeaderTest, escapesColumnNamesLikeCells)
{
    const QString path = dir.filePath(QStringLiteral("out"));
    // No rows, so the file holds just the header, and for Markdown the separator row under it. The
    // name c"d becomes "c""d" in CSV and stays bare in Markdown, where i|j becomes i\|j instead.
    const auto result = snapshot({QStringLiteral("a,b"), QStringLiteral("c\"d"), QStringLiteral("e\nf"),
                                  QStringLiteral("g\rh"), QStringLiteral("i|j")},
                                 {});
    GetParam().writer()->exportTo(result, QUrl::fromLocalFile(path));
    EXPECT_EQ(readFile(path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportHeaderTest, testing::ValuesIn(headerCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A lone LF, a lone CR and a CRLF each force quotes and are kept unchanged inside them. The last
// value is nothing but a line break and must still come out as one quoted field, not as an empty
// record.
TEST(CsvQuotingTest, quotesAnyFieldHoldingALineBreak)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    const auto result = snapshot({QStringLiteral("v")}, {{text("a\nb")}, {text("a\rb")}, {text("a\r\nb")}, {text("\n")}});
    CSVExport().exportTo(result, QUrl::fromLocalFile(path));
    EXPECT_EQ(readFile(path), QByteArray("v\r\n\"a\nb\"\r\n\"a\rb\"\r\n\"a\r\nb\"\r\n\"\n\"\r\n"));
}

TEST(ExportByteOrderMarkTest, aValueBeginningWithUFEFFKeepsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    // The literal is split because a hex escape takes every hex digit that follows: "\xbfbom"
    // would read the b as part of the escape.
    const auto result = snapshot({QStringLiteral("v")}, {{text("\xef\xbb\xbf" "bom")}});
    CSVExport().exportTo(result, QUrl::fromLocalFile(path));
    // The three bytes survive in front of "bom", and the file itself begins directly with the
    // header, without a mark of its own.
    EXPECT_EQ(readFile(path), QByteArray("v\r\n\xef\xbb\xbf" "bom\r\n"));
}

TEST(ExportSkipHeaderTest, leavesTheHeaderOutInBothFormats)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out"));
    const auto result = snapshot({QStringLiteral("a")}, {{text("x")}});
    CSVExport([](CSVExport::Configuration &config) { config.skipHeader = true; }).exportTo(result, QUrl::fromLocalFile(path));
    EXPECT_EQ(readFile(path), QByteArray("x\r\n"));
    // Writes to the same path again, so this also shows that an export replaces the earlier
    // content "x\r\n" and does not append to it. Skipping the Markdown header drops the separator
    // row too.
    MarkdownExport([](MarkdownExport::Configuration &config) { config.skipHeader = true; })
        .exportTo(result, QUrl::fromLocalFile(path));
    EXPECT_EQ(readFile(path), QByteArray("| x |\n"));
}

} // namespace
