// What both writers share: empty results, files, progress, yields,
// cancellation and failed writes.

#include "ExportTestSupport.h"

#include "export/CSVExport.h"
#include "export/ExportError.h"
#include "export/FileHandleOutputStream.h"
#include "export/MarkdownExport.h"
#include "export/StringOutputStream.h"

#include "common/GfmTable.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

using namespace export_test;

namespace {

// One output format with the bytes expected from it. Test bodies are written once and put their
// expectation together from these parts, such as headerOfN + numberRows for numbers(3).
struct Format {
    const char *name;
    // A factory instead of a writer, so each call gets a new one and no state passes between
    // tests.
    std::function<std::unique_ptr<QueryResultExport>()> writer;
    QByteArray headerOfAB;   // the header of columns a and b
    QByteArray numberRows;   // rows 0, 1, 2 of numbers()
    QByteArray headerOfN;    // the header of numbers()
};

// GoogleTest finds this by argument-dependent lookup and prints the format's name in failures, so
// it has to stay in the namespace of Format.
void PrintTo(const Format &value, std::ostream *out)
{
    *out << value.name;
}


const Format formats[] = {
    {"csv", [] { return std::make_unique<CSVExport>(); }, "a,b\r\n", "0\r\n1\r\n2\r\n", "n\r\n"},
    {"markdown", [] { return std::make_unique<MarkdownExport>(); }, "|a|b|\n| --- | --- |\n",
     "| 0 |\n| 1 |\n| 2 |\n", "|n|\n| --- |\n"},
};

class ExportWritersTest : public testing::TestWithParam<Format> {
protected:
    [[nodiscard]] QString path(const char *name = "out") const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_P(ExportWritersTest, zeroColumnsGiveAnEmptyFile)
{
    // The file must exist even though nothing is written to it, and progress, which is counted by
    // rows, must stay silent.
    int progressCalls = 0;
    GetParam().writer()->exportTo(snapshot({}, {}), QUrl::fromLocalFile(path()), {},
                                  [&](double) { ++progressCalls; });
    ASSERT_TRUE(QFileInfo::exists(path()));
    EXPECT_EQ(readFile(path()), QByteArray());
    EXPECT_EQ(progressCalls, 0);
}

TEST_P(ExportWritersTest, noRowsGiveTheHeaderAloneAndNoProgress)
{
    int progressCalls = 0;
    GetParam().writer()->exportTo(snapshot({QStringLiteral("a"), QStringLiteral("b")}, {}),
                                  QUrl::fromLocalFile(path()), {}, [&](double) { ++progressCalls; });
    EXPECT_EQ(readFile(path()), GetParam().headerOfAB);
    EXPECT_EQ(progressCalls, 0);
    if (QByteArray(GetParam().name) == "markdown") {
        EXPECT_EQ(test_support::gfmTable(readFile(path())), (QList<QStringList>{{QStringLiteral("a"), QStringLiteral("b")}}));
    }
}

TEST_P(ExportWritersTest, replacesTheWholeOfALongerFile)
{
    // Much longer than the new output, so a file that was overwritten but not shortened would show
    // a tail of z.
    writeFile(path(), QByteArray(4096, 'z'));
    GetParam().writer()->exportTo(numbers(3), QUrl::fromLocalFile(path()));
    EXPECT_EQ(readFile(path()), GetParam().headerOfN + GetParam().numberRows);
    if (QByteArray(GetParam().name) == "markdown") {
        EXPECT_EQ(test_support::gfmTable(readFile(path())),
                  (QList<QStringList>{{QStringLiteral("n")}, {QStringLiteral("0")}, {QStringLiteral("1")}, {QStringLiteral("2")}}));
    }
}

TEST_P(ExportWritersTest, refusesAUrlThatIsNoFileAndTouchesNothing)
{
    // The local path is part of the web address, so a writer that looked only at the URL's path
    // would create that file and fail the last check.
    try {
        GetParam().writer()->exportTo(numbers(1), QUrl(QStringLiteral("https://example.com/") + path()));
        FAIL() << "no error";
    } catch (const ExportError &error) {
        EXPECT_EQ(error.kind(), ExportError::Kind::invalidFileURL);
        EXPECT_EQ(error.description(), QStringLiteral("invalidFileURL"));
    }
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_P(ExportWritersTest, aFolderCannotBeWritten)
{
    // The folder exists, so the error comes from its being a folder and not from a missing path.
    try {
        GetParam().writer()->exportTo(numbers(1), QUrl::fromLocalFile(dir.path()));
        FAIL() << "no error";
    } catch (const ExportError &error) {
        EXPECT_EQ(error.kind(), ExportError::Kind::fileError);
        EXPECT_FALSE(error.description().isEmpty());
    }
}

TEST_P(ExportWritersTest, yieldsEveryThousandRowsAndEndsAtOne)
{
    std::vector<std::size_t> rowsWrittenAtYield;
    std::vector<double> fractions;
    // `fractions` grows by one for each row, so its size at a yield is the number of rows done.
    // With 2500 rows the yields come before rows 0, 1000 and 2000, and the last 500 rows bring no
    // further one.
    const ExportTask task(std::stop_token(), [&] { rowsWrittenAtYield.push_back(fractions.size()); });
    StringOutputStream stream;
    GetParam().writer()->exportInto(numbers(2500), stream, task, [&](double fraction) { fractions.push_back(fraction); });
    EXPECT_EQ(rowsWrittenAtYield, (std::vector<std::size_t>{0, 1000, 2000}));
    ASSERT_EQ(fractions.size(), 2500u);
    EXPECT_DOUBLE_EQ(fractions.front(), 1.0 / 2500);
    EXPECT_EQ(fractions.back(), 1.0);
}

TEST_P(ExportWritersTest, aCancelAfterRowKLeavesTheHeaderAndKRows)
{
    std::stop_source stop;
    int written = 0;
    StringOutputStream stream;
    // Stopping from inside the progress call fixes the moment of the cancel. The third call comes
    // after row 2 is written, so rows 0, 1 and 2 stay and row 3 is not begun; exportInto() returns
    // normally.
    GetParam().writer()->exportInto(numbers(10), stream, ExportTask(stop.get_token()), [&](double) {
        if (++written == 3)
            stop.request_stop();
    });
    EXPECT_EQ(stream.text().toUtf8(), GetParam().headerOfN + GetParam().numberRows);
}

TEST_P(ExportWritersTest, aFullDiskIsReported)
{
    try {
        // This Linux device can be opened but fails each write for lack of space, so the test gets
        // past opening and reaches the write error.
        GetParam().writer()->exportTo(numbers(10), QUrl::fromLocalFile(QStringLiteral("/dev/full")));
        FAIL() << "no error";
    } catch (const ExportError &error) {
        EXPECT_EQ(error.kind(), ExportError::Kind::writeFailed);
        EXPECT_EQ(error.description(), QStringLiteral("No space left on device"));
    }
}

TEST_P(ExportWritersTest, aClosedStreamIsReported)
{
    // Never opened, so the error has to come up through the stream, as exportInto() opens no file
    // itself.
    QFile closed(path());
    FileHandleOutputStream stream(&closed, QStringConverter::Utf8);
    EXPECT_THROW(GetParam().writer()->exportInto(numbers(10), stream), ExportError);
}

// The names become the endings of the test names, where GoogleTest accepts only letters, digits
// and underscores; a new Format needs a name that fits.
INSTANTIATE_TEST_SUITE_P(Formats, ExportWritersTest, testing::ValuesIn(formats),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
