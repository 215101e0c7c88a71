// The text of one cell before a format escapes it, Base64 and the Markdown
// escaping.

#include "ExportTestSupport.h"

#include "export/Base64.h"
#include "export/CellText.h"
#include "export/MarkdownEscape.h"

#include <gtest/gtest.h>

using namespace export_test;

namespace {

// The lengths cover each padding case: one byte left over gives two "=", two give one, and a
// multiple of three gives none. The bytes fb ff bf split into the values 62, 63, 62, 63, which
// reach the last two letters of the alphabet, "+" and "/".
TEST(Base64Test, encodesTheStandardVectors)
{
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray(), QString()},
        {QByteArray(1, '\0'), QStringLiteral("AA==")},
        {QByteArray(2, '\0'), QStringLiteral("AAA=")},
        {QByteArray(3, '\0'), QStringLiteral("AAAA")},
        {QByteArray("abc"), QStringLiteral("YWJj")},
        {QByteArray("\x00\xff", 2), QStringLiteral("AP8=")},
        {QByteArray("foob"), QStringLiteral("Zm9vYg==")},
        {QByteArray("fooba"), QStringLiteral("Zm9vYmE=")},
        {QByteArray("foobar"), QStringLiteral("Zm9vYmFy")},
        {QByteArray("\xfb\xff\xbf", 3), QStringLiteral("+/+/")},
    };
    for (const auto &[bytes, expected] : cases)
        EXPECT_EQ(base64Encode(bytes), expected) << bytes.toHex().constData();
    // A longer input checked against Qt's own encoder; 1000 is 3 * 333 + 1, so it ends in padding.
    const QByteArray long_(1000, '\x5a');
    EXPECT_EQ(base64Encode(long_), QString::fromLatin1(long_.toBase64()));
}

// In "\r\r\n\n" the CRLF counts as one break, so CR, CRLF and LF give three <br>. For x\|y the
// backslash is doubled and the pipe gets its own, giving x\\\|y; a backslash added for a pipe must
// not be doubled again. HTML and trailing spaces pass through.
TEST(MarkdownEscapeTest, escapesPipesBackslashesAndLineBreaksOnly)
{
    const std::pair<const char *, const char *> cases[] = {
        {"a|b", "a\\|b"},          {"one\r\ntwo", "one<br>two"},   {"one\ntwo", "one<br>two"},
        {"lone\rcr", "lone<br>cr"}, {"\r\r\n\n", "<br><br><br>"}, {"<b>&amp;</b>  ", "<b>&amp;</b>  "},
        {"x\\|y", "x\\\\\\|y"},    {"a\\", "a\\\\"},             {"", ""},
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(markdownEscapeCell(QString::fromUtf8(input)), QString::fromUtf8(expected)) << input;
}

TEST(CellTextTest, blobsFollowTheStrategyAndEverythingElseItsDisplayText)
{
    const RowField bytes = blob(QByteArray("\x00\xab\x10", 3));
    EXPECT_EQ(cellText(bytes, BlobExportStrategy::skip), QString());
    EXPECT_EQ(cellText(bytes, BlobExportStrategy::base64), QStringLiteral("AKsQ"));
    EXPECT_EQ(cellText(bytes, BlobExportStrategy::sqliteLiteral), QStringLiteral("x'00ab10'"));
    EXPECT_EQ(cellText(blob({}), BlobExportStrategy::sqliteLiteral), QStringLiteral("x''"));

    // The smallest 64-bit integer is written as a subtraction because its magnitude alone does not
    // fit a signed long long.
    const RowField others[] = {
        RowField::integer(-9223372036854775807LL - 1), RowField::integer(0), RowField::real(1.0), RowField::real(0.1),
        RowField::real(1e-05), RowField::real(1e300), RowField::null(), text("h\xc3\xa9llo"),
        // Bytes that decoding changes: a byte-order mark, broken sequences,
        // an overlong form, a surrogate.
        text("\xef\xbb\xbf" "a"), text("\xc3\x28"), text("\xc0\xaf"), text("\xed\xa0\x80"), text("\xf4\x90\x80\x80"),
        text("ok\xe2\x82"),
    };
    // The expectation is the field's own display text, so exported cells must match it even where
    // decoding alters the bytes. Passing base64 shows that the strategy leaves fields other than
    // BLOBs alone.
    for (const RowField &field : others)
        EXPECT_EQ(cellText(field, BlobExportStrategy::base64), field.value()) << field.bytes().toHex().constData();
}

} // namespace
