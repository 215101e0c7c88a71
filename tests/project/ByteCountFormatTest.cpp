/*
 * Checks the text that formatFileByteCount gives for file sizes in two locales; the locale changes
 * the decimal separator, not the words.
 */
#include "project/ByteCountFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteCountFormatTest, sizesReadAsAFileManagerWritesThem)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case
    {
        qint64 bytes;
        const char *english;
        const char *german;
    };
    // Units step by 1000. KB is rounded to whole numbers, so 999499 stays 999 KB, while 999999
    // would round to 1000 KB and becomes 1 MB.
    const Case cases[] = {
        {0, "Zero KB", "Zero KB"},
        {1, "1 byte", "1 byte"},
        {999, "999 bytes", "999 bytes"},
        {1000, "1 KB", "1 KB"},
        {1499, "1 KB", "1 KB"},
        {999499, "999 KB", "999 KB"},
        {999999, "1 MB", "1 MB"},
        {1500000, "1.5 MB", "1,5 MB"},
        {2000000, "2 MB", "2 MB"},
        {1234567890, "1.23 GB", "1,23 GB"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(formatFileByteCount(c.bytes, english), QString::fromUtf8(c.english)) << c.bytes;
        EXPECT_EQ(formatFileByteCount(c.bytes, german), QString::fromUtf8(c.german)) << c.bytes;
    }
}

} // namespace
