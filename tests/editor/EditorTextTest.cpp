/*
 * Checks the conversion from stored text to the text an editor shows: line breaks are unified,
 * ranges saved against the stored text are moved and cut to fit the shown one, and UTF-8 sizes are
 * counted. The range test first converts the text, because the shown length bounds the ranges.
 */
#include "editor/EditorText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(EditorTextTest, lineBreaksBecomeOneLineFeed)
{
    EXPECT_EQ(EditorText::shownText(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a\nb\nc\nd"));
    EXPECT_EQ(EditorText::shownText(QStringLiteral("a") + QChar::ParagraphSeparator + QStringLiteral("b")),
              QStringLiteral("a\nb"));
    // The line separator stays inside its line.
    const QString withinALine = QStringLiteral("a") + QChar::LineSeparator + QStringLiteral("b");
    EXPECT_EQ(EditorText::shownText(withinALine), withinALine);
}

TEST(EditorTextTest, storedRangesAreClampedAndTheInvalidOnesDropped)
{
    struct Case
    {
        const char *name;
        QString text;
        QList<TextRange> stored;
        QList<TextRange> shown;
    };
    constexpr quint64 huge = std::numeric_limits<quint64>::max();
    // A start equal to the length is kept as a caret, one further is dropped. In crLfPairs the
    // shown text is "a\nb\nc": stored offset 6 has two pairs before it and becomes 4, while {3, 4}
    // spans one pair and becomes {2, 3}.
    const Case cases[] = {
        {"inside", "SELECT 1;", {{2, 3}}, {{2, 3}}},
        {"cutAtTheEnd", "SELECT 1;", {{5, 10}}, {{5, 4}}},
        {"caretAtTheEnd", "SELECT 1;", {{9, 0}}, {{9, 0}}},
        {"beyondTheEndIsDropped", "SELECT 1;", {{10, 0}, {1, 1}}, {{1, 1}}},
        {"hugeValues", "SELECT 1;", {{huge, huge}, {3, huge}}, {{3, 6}}},
        {"emptyText", "", {{0, 4}, {1, 0}}, {{0, 0}}},
        {"orderIsKept", "abcdef", {{4, 1}, {0, 2}}, {{4, 1}, {0, 2}}},
        // Offsets of a text with CR LF pairs count each pair once when shown.
        {"crLfPairs", "a\r\nb\r\nc", {{6, 1}, {3, 4}}, {{4, 1}, {2, 3}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = EditorText::shownText(c.text);
        EXPECT_EQ(EditorText::shownRanges(c.text, c.stored, shown.size()), c.shown);
    }
}

TEST(EditorTextTest, utf8LengthCountsBytesWithoutConverting)
{
    // Covers the null string and characters of one to four bytes, with toUtf8 as the reference.
    for (const QString &text : {QString(), QStringLiteral("abc"), QStringLiteral("naïve"), QStringLiteral("€"),
                                QStringLiteral("😀 and ü"), QString(1000, QChar(0x00e9))})
        EXPECT_EQ(EditorText::utf8Length(text), text.toUtf8().size()) << text.toStdString();
    // An unpaired surrogate is written as the replacement character.
    EXPECT_EQ(EditorText::utf8Length(QString(QChar(0xd800))), 3);
}

} // namespace
