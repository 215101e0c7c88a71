/*
 * Checks the hex dump's exact text, its length worked out from the byte count alone, and that
 * lines made one at a time match the dump made whole.
 */
#include "blob/HexDump.h"
#include "blob/HexDumpLines.h"

#include <gtest/gtest.h>

namespace {

QByteArray range(int from, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out.append(char(from + i));
    return out;
}

} // namespace

TEST(HexDump, linesOfShortAndFullBlobs)
{
    struct Case
    {
        QByteArray data;
        QString dump;
    };
    // A space follows each complete pair of bytes, so "ABCD" has one before the bar, while "ABC"
    // ends in a lone byte and has none.
    const Case cases[] = {
        {{}, QString()},
        {"ABC", QStringLiteral("4142 43| ABC\n")},
        {QByteArray("SQLite format 3\0", 16), QStringLiteral("5351 4c69 7465 2066 6f72 6d61 7420 3300 | SQLite.format.3.\n")},
        {QByteArray("SQLite format 3\0A", 17),
         QStringLiteral("5351 4c69 7465 2066 6f72 6d61 7420 3300 | SQLite.format.3.\n41| A\n")},
        {"ABCD", QStringLiteral("4142 4344 | ABCD\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data.toHex().toStdString());
        EXPECT_EQ(hexDump(c.data), c.dump);
        EXPECT_EQ(hexDumpLength(c.data.size()), c.dump.size());
    }
    EXPECT_EQ(hexDump(range(0, 16)).size(), 59);
}

TEST(HexDump, characterColumnShowsOnlyPrintableBytesFromTheDoubleQuote)
{
    const QString dump = hexDump(QByteArray("\x20\x21\x22\x7e\x7f\x80\xff\x0a\x0d\x41", 10));
    // Space (20) and the exclamation mark (21) appear as dots too; the shown range runs from 22 to
    // 7e.
    EXPECT_EQ(dump, QStringLiteral("2021 227e 7f80 ff0a 0d41 | ..\"~.....A\n"));
}

TEST(HexDump, linesMadeOnDemandEqualTheWholeDump)
{
    const QByteArray data = range(0, 256) + range(0, 256) + "tail";
    const HexDumpLines lines(data);
    const QString whole = hexDump(data);
    // 516 bytes make 32 full lines and one of four bytes.
    ASSERT_EQ(lines.lineCount(), 33);
    EXPECT_EQ(QString::fromLatin1(lines.text(0, lines.lineCount())), whole);
    EXPECT_EQ(lines.line(32), QStringLiteral("7461 696c | tail"));
    EXPECT_EQ(QString::fromLatin1(lines.text(31, 10)), whole.mid(31 * 59));
    EXPECT_TRUE(lines.line(33).isEmpty());
    EXPECT_EQ(HexDumpLines().lineCount(), 0);
}
