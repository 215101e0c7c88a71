/*
 * Checks what the export model offers for a blob (label, content type, default file name,
 * description) and what it does when asked to write one. The tests build a model from sample bytes
 * and a detected type, or none, then read its choices or save into a temporary folder. A save
 * reports through the model's message, success and failure alike, so the save helper waits for
 * that message before a test judges the result or reads the file back.
 */
#include "blob/BlobExportViewModel.h"
#include "blob/MimeDetection.h"
#include "common/TestApplication.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::optional<MimeType> detected(const QByteArray &data)
{
    return MimeDetection::detect(data);
}

// The lengths are given explicitly because the samples hold NUL bytes, at which a conversion from
// a plain C string would stop.
const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
const QByteArray jpeg("\xff\xd8\xff\xe0", 4);
const QByteArray tiff("II*\0\0\0\0\0\0\0", 10);
const QByteArray zip = QByteArray("PK\x03\x04", 4) + QByteArray(46, '\0');
// The literal is split after \x1c because the f of ftyp is a hex digit and would otherwise be read
// as part of the escape.
const QByteArray heic = QByteArray("\0\0\0\x1c" "ftypheic", 12);

class BlobExportViewModelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QCoreApplication>("BlobExportViewModelTest"); }

    // Saves and waits for the message that reports it.
    static Message save(BlobExportViewModel &model, const QString &path)
    {
        QSignalSpy messages(&model, &BlobExportViewModel::messageChanged);
        model.saveTo(path);
        // The wait ends as soon as a message is present, so a test that saves twice on one model
        // dismisses the first message in between. If none arrives, the expectation fails and an
        // empty Message is returned, so that the test still runs to its end.
        EXPECT_TRUE(test_support::waitFor([&] { return model.message().has_value(); }));
        return model.message().value_or(Message());
    }
};

} // namespace

TEST_F(BlobExportViewModelTest, rawFileChoiceFollowsTheDetectedType)
{
    struct Case
    {
        const char *name;
        QByteArray data;
        QString label;
        QString contentType;
        QString fileName;
    };
    const Case cases[] = {
        {"nothing detected", "abc", "Binary file", "application/octet-stream", "blob.bin"},
        {"png", png, "Image (png) file", "image/png", "blob.png"},
        {"jpeg", jpeg, "Image (jpeg) file", "image/jpeg", "blob.jpg"},
        {"gif", "GIF89a", "Image (gif) file", "image/gif", "blob.gif"},
        {"bmp", "BM", "Image (bmp) file", "image/bmp", "blob.bmp"},
        {"pdf", "%PDF-1.4", "PDF file", "application/pdf", "blob.pdf"},
        {"heic", heic, "Image (heic) file", "image/heic", "blob.heic"},
        {"tiff", tiff, "Image file", "image/*", "blob.tif"},
        {"zip", zip, "Binary file", "application/octet-stream", "blob.zip"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BlobExportViewModel model(c.data, detected(c.data));
        EXPECT_EQ(model.rawFileFormat().label, c.label);
        EXPECT_EQ(model.rawFileFormat().contentType, c.contentType);
        EXPECT_EQ(model.defaultFileName(), c.fileName);
        EXPECT_EQ(model.description(), QStringLiteral("Export the blob as: ") + c.label);
    }
}

TEST_F(BlobExportViewModelTest, sqlScriptChoice)
{
    BlobExportViewModel model(png, detected(png));
    QSignalSpy changes(&model, &BlobExportViewModel::exportSelectionChanged);
    model.setExportSelection(BlobExportViewModel::ExportSelection::sql);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(model.defaultFileName(), QStringLiteral("insert-blob.sql"));
    EXPECT_EQ(model.description(), QStringLiteral("Generate a .sql file with an INSERT statement that will insert "
                                                  "the blob into a SQLite database."));
    // Going back to the raw file must bring back the name taken from the detected type, so the
    // script's name may not stick.
    model.setExportSelection(BlobExportViewModel::ExportSelection::binary);
    EXPECT_EQ(model.defaultFileName(), QStringLiteral("blob.png"));
}

TEST_F(BlobExportViewModelTest, savedFilesAreReportedWithTheirEncodedPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("with blanks")));
    const QString rawPath = dir.filePath(QStringLiteral("with blanks/blob.png"));
    BlobExportViewModel model(png, detected(png));
    const Message saved = save(model, rawPath);
    EXPECT_EQ(saved.type, Message::MessageType::default_);
    // The message shows the path percent-encoded ("with blanks" becomes "with%20blanks"), while
    // the file itself is written under the plain path, which is why it is read back through
    // rawPath.
    EXPECT_EQ(saved.content, QStringLiteral("File saved to ") + QDir(dir.path()).absolutePath()
                                 + QStringLiteral("/with%20blanks/blob.png"));
    QFile raw(rawPath);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), png);

    model.dismissMessage();
    EXPECT_FALSE(model.message());
    model.setExportSelection(BlobExportViewModel::ExportSelection::sql);
    const QString scriptPath = dir.filePath(QStringLiteral("insert-blob.sql"));
    EXPECT_EQ(save(model, scriptPath).type, Message::MessageType::default_);
    QFile script(scriptPath);
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // Only the end of the script is compared: the type, the file name and the blob's bytes as
    // lower-case hex digits.
    EXPECT_TRUE(script.readAll().endsWith("VALUES ('image/png', 'blob.png', x'" + png.toHex() + "');"));
}

TEST_F(BlobExportViewModelTest, aFailedSaveIsReportedAsAnError)
{
    QTemporaryDir dir;
    BlobExportViewModel model("abc", std::nullopt);
    // The folder missing/folder is never made inside the temporary one, so the file cannot be
    // opened for writing.
    const Message failed = save(model, dir.filePath(QStringLiteral("missing/folder/blob.bin")));
    EXPECT_EQ(failed.type, Message::MessageType::error);
    EXPECT_FALSE(failed.content.isEmpty());
}

TEST_F(BlobExportViewModelTest, anInsertScriptLongerThanSqliteAcceptsIsRefused)
{
    QTemporaryDir dir;
    const QByteArray blob(1000, 'x');
    // The third argument lowers the statement limit to 1500 bytes. The 1000 bytes of the blob take
    // 2000 hex digits, so the INSERT is too long before its fixed text is even counted.
    BlobExportViewModel model(blob, std::nullopt, 1500);
    EXPECT_TRUE(model.beginExport()); // the raw bytes have no limit
    model.setExportSelection(BlobExportViewModel::ExportSelection::sql);
    EXPECT_FALSE(model.beginExport());
    ASSERT_TRUE(model.message());
    EXPECT_EQ(model.message()->type, Message::MessageType::error);
    EXPECT_TRUE(model.message()->content.contains(QStringLiteral("1500 bytes"))) << model.message()->content.toStdString();

    model.dismissMessage();
    const QString path = dir.filePath(QStringLiteral("insert-blob.sql"));
    // Saving without a successful beginExport must be refused as well: no file appears and the
    // error is reported again.
    model.saveTo(path);
    test_support::drainEvents();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(model.message()->type, Message::MessageType::error);
}
