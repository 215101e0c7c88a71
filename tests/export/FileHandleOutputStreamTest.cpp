/*
 * Checks which bytes the stream puts into a QFile and how it reports failures. The fixture opens a
 * real file; tests write to it through the stream and read it back by its path. The error test
 * uses files of its own, one that fails on writing and one that was never opened.
 */
#include "ExportTestSupport.h"

#include "export/FileHandleOutputStream.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace export_test;

namespace {

class FileHandleOutputStreamTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(file.open(QIODevice::WriteOnly)); }

    QByteArray written()
    {
        // readFile() opens the file a second time and would miss bytes still in this handle's
        // buffer.
        file.flush();
        return readFile(file.fileName());
    }

    QTemporaryDir dir;
    QFile file{dir.filePath(QStringLiteral("stream"))};
};

TEST_F(FileHandleOutputStreamTest, writesTextAsItsBytesOneAfterTheOther)
{
    FileHandleOutputStream stream(&file, QStringConverter::Utf8);
    stream.write(u"h\u00e9");
    stream.write(QString());
    // One byte for h, two for the accented e and none for the empty string.
    EXPECT_EQ(file.pos(), 3);
    stream.writeUtf8("\xef\xbb\xbf|");
    stream.write(u"\u20ac");
    EXPECT_EQ(written(), QByteArray("h\xc3\xa9\xef\xbb\xbf|\xe2\x82\xac"));
    EXPECT_EQ(stream.error(), std::nullopt);
}

TEST_F(FileHandleOutputStreamTest, dropsTextTheEncodingCannotHoldWhole)
{
    FileHandleOutputStream stream(&file, QStringConverter::Latin1);
    // Latin-1 has no euro sign, so the whole string is dropped, "abc " included, without setting
    // an error.
    stream.write(u"abc \u20ac");
    stream.writeUtf8("caf\xc3\xa9");
    EXPECT_EQ(written(), QByteArray("caf\xe9"));
    EXPECT_EQ(stream.error(), std::nullopt);
}

TEST(FileHandleOutputStreamErrorTest, keepsTheFirstFailure)
{
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    FileHandleOutputStream stream(&full, QStringConverter::Utf8);
    stream.write(u"some text");
    // A small write may only reach QFile's buffer, so the failure can first show on the flush.
    stream.flush();
    EXPECT_EQ(stream.error(), QStringLiteral("No space left on device"));

    QFile closed(QStringLiteral("/nonexistent"));
    FileHandleOutputStream closedStream(&closed, QStringConverter::Utf8);
    closedStream.write(u"x");
    EXPECT_EQ(closedStream.error(), QStringLiteral("The file is not open for writing."));
}

} // namespace
