/*
 * Checks that the log view marks SQLite error numbers in red and leaves other text alone. A table
 * of messages is run through fresh views, and the painted ranges are read back as one compact
 * string that can be compared with the expected text.
 */
#include "execution/LogMessagesView.h"

#include "project/AppColor.h"

#include "common/TestApplication.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// The [start, end) ranges of each line painted red, as "start-end" joined
// by " "; lines by "|".
QString redRanges(const LogMessagesView &view)
{
    QStringList lines;
    for (QTextBlock block = view.document()->firstBlock(); block.isValid(); block = block.next()) {
        QStringList ranges;
        // These are the formats laid over the text layout, where a syntax highlighter puts its
        // colours. Offsets count from the start of the block, not of the document.
        for (const QTextLayout::FormatRange &range : block.layout()->formats())
            if (range.format.foreground().color() == AppColor::red())
                ranges << QString::number(range.start) + u'-' + QString::number(range.start + range.length);
        lines << ranges.join(u' ');
    }
    return lines.join(u'|');
}

} // namespace

class LogMessagesViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("execution-widget-tests"); }
};

TEST_F(LogMessagesViewTest, paintsSqliteErrorNumbersRed)
{
    struct Case {
        const char *message;
        const char *red;
    };
    // "SQLite error 12345" starts at 2 and has 18 characters, giving 2-20; five characters later
    // the next match covers 25-39. Case, single spacing and the number all matter. An unpainted
    // line still adds an empty entry, hence the "||".
    for (const Case c : {Case{"SQLite error 1: no such table", "0-14"}, Case{"SQLite error: none", ""},
                         Case{"sqlite Error 1", ""}, Case{"SQLite  error 1", ""},
                         Case{"x SQLite error 12345 and SQLite error 7", "2-20 25-39"},
                         Case{"SQLite error 1\nfine\nagain SQLite error 2", "0-14||6-20"}, Case{"", ""}}) {
        const LogMessagesView view(QString::fromLatin1(c.message));
        EXPECT_TRUE(view.isReadOnly());
        EXPECT_EQ(view.message(), QString::fromLatin1(c.message));
        EXPECT_EQ(redRanges(view), QString::fromLatin1(c.red)) << c.message;
    }
}
