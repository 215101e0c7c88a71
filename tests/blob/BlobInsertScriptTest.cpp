/*
 * Checks the SQL script that recreates a blob as a table row, both as text and by running it in a
 * real SQLite database. The run helper executes a script in a new database file, optionally under
 * a lowered statement limit, and reads the row back for comparison with the original bytes. The
 * same limit is put to the script's own refusal check, so that the two can be seen to agree at the
 * exact boundary.
 */
#include "blob/BlobInsertScript.h"
#include "blob/MimeDetection.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace {

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

Database openDatabase(const QString &path)
{
    sqlite3 *raw = nullptr;
    sqlite3_open(path.toUtf8().constData(), &raw);
    return Database(raw, &sqlite3_close);
}

// Runs the script as a user would, then reads the row back.
struct Inserted
{
    // Starts as a failure, so that only a script that really ran can report SQLITE_OK.
    int code = SQLITE_ERROR;
    QByteArray mime;
    QByteArray filename;
    QByteArray blob;
};

// A negative sqlLengthLimit leaves the connection's limit as it is. The order of the locals
// matters: they are destroyed in reverse, so the statement is finalized before the connection
// closes, and the connection closes before the folder is removed.
Inserted run(const QByteArray &script, qint64 sqlLengthLimit = -1)
{
    QTemporaryDir dir;
    Database db = openDatabase(dir.filePath(QStringLiteral("insert.sqlite")));
    if (sqlLengthLimit >= 0)
        sqlite3_limit(db.get(), SQLITE_LIMIT_SQL_LENGTH, int(sqlLengthLimit));
    Inserted inserted;
    inserted.code = sqlite3_exec(db.get(), script.constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt *raw = nullptr;
    sqlite3_prepare_v2(db.get(), "SELECT mime, filename, blob FROM _TABLE_", -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    // The statement stays null when it cannot be prepared, for example because the table was not
    // created; the three fields are then left empty.
    if (raw && sqlite3_step(raw) == SQLITE_ROW) {
        // Copies the bytes, since SQLite's pointer is no longer valid once the statement is
        // finalized.
        auto column = [raw](int i) {
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(raw, i)), sqlite3_column_bytes(raw, i));
        };
        inserted.mime = column(0);
        inserted.filename = column(1);
        inserted.blob = column(2);
    }
    return inserted;
}

const QByteArray createLine =
    "CREATE TABLE IF NOT EXISTS _TABLE_ (id INTEGER PRIMARY KEY, mime TEXT, filename TEXT, blob BLOB);\n";

} // namespace

TEST(BlobInsertScript, undetectedBlobIsWrittenByteForByte)
{
    const QByteArray script = BlobInsertScript("abc", std::nullopt).text();
    EXPECT_EQ(script, createLine + "INSERT INTO _TABLE_ (mime, filename, blob) VALUES "
                                   "('application/octet-stream', 'blob.bin', x'616263');");
    EXPECT_TRUE(script.endsWith(';'));
    EXPECT_EQ(BlobInsertScript({}, std::nullopt).text(),
              createLine + "INSERT INTO _TABLE_ (mime, filename, blob) VALUES ('application/octet-stream', 'blob.bin', x'');");
}

TEST(BlobInsertScript, sqliteInsertsTheSameBytes)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The factor 7 is odd, so the first 256 rounds already yield every byte value, quotes and NUL
    // included.
    for (int i = 0; i < 3000; ++i)
        png.append(char(i * 7));
    const auto mime = MimeDetection::detect(png);
    ASSERT_TRUE(mime);
    const QByteArray script = BlobInsertScript(png, mime).text();
    EXPECT_TRUE(script.contains("VALUES ('image/png', 'blob.png', x'89504e470d0a1a0a"));

    const Inserted inserted = run(script);
    EXPECT_EQ(inserted.code, SQLITE_OK);
    EXPECT_EQ(inserted.mime, "image/png");
    EXPECT_EQ(inserted.filename, "blob.png");
    EXPECT_EQ(inserted.blob, png);
}

TEST(BlobInsertScript, writtenInPiecesAsTheWholeText)
{
    // Three MiB and five bytes, so that the blob does not divide evenly into pieces of a
    // power-of-two size.
    QByteArray large(3 * (1 << 20) + 5, '\x5a');
    const BlobInsertScript script(large, std::nullopt);
    QByteArray written;
    QBuffer buffer(&written);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(script.writeTo(buffer));
    EXPECT_EQ(written.size(), createLine.size() + script.insertStatementLength());
    EXPECT_TRUE(written.endsWith("5a5a');"));
    // Each byte 0x5a becomes the digits "5a", so the count shows that no byte was lost or doubled
    // where pieces meet.
    EXPECT_EQ(written.count("5a"), large.size());
}

TEST(BlobInsertScript, aStatementSqliteWouldRefuseIsNotWritten)
{
    // With a small limit on the connection, the longest script that may be
    // written still runs and one byte more is refused by both.
    const QByteArray blob(100, '\x01');
    const BlobInsertScript script(blob, std::nullopt);
    // For these 100 bytes the statement has 200 hex digits and 96 characters of fixed text, 296 in
    // all. The CREATE line is not included, because SQLite applies its limit to one statement at a
    // time.
    const qint64 length = script.insertStatementLength();

    EXPECT_FALSE(script.refusal(length));
    const Inserted fits = run(script.text(), length);
    EXPECT_EQ(fits.code, SQLITE_OK);
    EXPECT_EQ(fits.blob, blob);

    const auto refused = script.refusal(length - 1);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->contains(QString::number(length - 1))) << refused->toStdString();
    EXPECT_TRUE(refused->contains(QStringLiteral("limit")));
    EXPECT_EQ(run(script.text(), length - 1).code, SQLITE_TOOBIG);
}

TEST(BlobInsertScript, theLimitIsTheLinkedLibrarys)
{
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    Database db(raw, &sqlite3_close);
    // A new limit of -1 makes sqlite3_limit return the current value without changing it.
    EXPECT_EQ(BlobInsertScript::statementLengthLimit(), sqlite3_limit(raw, SQLITE_LIMIT_SQL_LENGTH, -1));
}

