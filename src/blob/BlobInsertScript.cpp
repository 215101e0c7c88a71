/*
 * Assembles the script from fixed pieces around the MIME type, the extension and the hex digits.
 * head() joins what comes before the digits, writeTo() sends it to a device followed by digits and
 * ending, and text() is the same run into memory. insertStatementLength() adds up the INSERT
 * pieces without building them, so a change to the statement's layout must be made there too.
 */
#include "BlobInsertScript.h"

#include "project/TextHelpers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIODevice>

#include <sqlite3.h>

#include <algorithm>

namespace {

constexpr char createLine[] =
    "CREATE TABLE IF NOT EXISTS _TABLE_ (id INTEGER PRIMARY KEY, mime TEXT, filename TEXT, blob BLOB);\n";
constexpr char insertStart[] = "INSERT INTO _TABLE_ (mime, filename, blob) VALUES ('";
constexpr char afterMime[] = "', 'blob.";
constexpr char afterExt[] = "', x'";
constexpr char end[] = "');";
// Counted in BLOB bytes: one piece of 1 MiB becomes 2 MiB of hex digits.
constexpr qsizetype chunkSize = 1 << 20;

// The array size includes the terminating zero: "');" is an array of 4 and has length 3.
template<std::size_t N>
constexpr qint64 length(const char (&)[N])
{
    return qint64(N) - 1;
}

} // namespace

BlobInsertScript::BlobInsertScript(QByteArray data, const std::optional<MimeType> &mime)
    : m_data(std::move(data))
    , m_mime(mime ? mime->mime.toUtf8() : QByteArrayLiteral("application/octet-stream"))
    , m_ext(mime ? mime->ext.toUtf8() : QByteArrayLiteral("bin"))
{
}

// Each BLOB byte takes two hex digits. For 10 bytes without a detected type the sum is 52 + 24 + 9
// + 3 + 5 + 20 + 3 = 116.
qint64 BlobInsertScript::insertStatementLength() const
{
    // From "INSERT" to the closing ";": the blanks between two statements
    // are skipped before the next one is prepared.
    return length(insertStart) + m_mime.size() + length(afterMime) + m_ext.size() + length(afterExt)
           + 2 * qint64(m_data.size()) + length(end);
}

qint64 BlobInsertScript::statementLengthLimit()
{
    // Worked out once, on the first call; C++ makes this initialisation thread-safe. The value -1
    // passed to sqlite3_limit() reads the limit without changing it.
    static const qint64 limit = [] {
        sqlite3 *raw = nullptr;
        qint64 found = 1000000000; // SQLite's compiled-in default
        if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) == SQLITE_OK)
            found = sqlite3_limit(raw, SQLITE_LIMIT_SQL_LENGTH, -1);
        // Also needed when opening failed, as SQLite may still hand out a connection then; closing
        // a null one does nothing.
        sqlite3_close(raw);
        return found;
    }();
    return limit;
}

std::optional<QString> BlobInsertScript::refusal(qint64 limit) const
{
    const qint64 statement = insertStatementLength();
    if (statement <= limit)
        return std::nullopt;
    return QCoreApplication::translate(
               "BlobInsertScript",
               "The BLOB is too large for an SQL script: its INSERT statement would be %1 bytes long, and SQLite "
               "refuses statements longer than %2 bytes (its limit on the length of an SQL statement).")
        .arg(statement)
        .arg(limit);
}

QByteArray BlobInsertScript::head() const
{
    return QByteArray(createLine) + insertStart + m_mime + afterMime + m_ext + afterExt;
}

QByteArray BlobInsertScript::text() const
{
    QByteArray script;
    QBuffer buffer(&script);
    buffer.open(QIODevice::WriteOnly);
    writeTo(buffer);
    return script;
}

bool BlobInsertScript::writeTo(QIODevice &device) const
{
    if (device.write(head()) < 0)
        return false;
    // An empty BLOB skips the loop and yields x'', a valid literal of length zero.
    for (qsizetype start = 0; start < m_data.size(); start += chunkSize) {
        // fromRawData() refers to the bytes without copying them, which holds because m_data
        // outlives the piece.
        const QByteArray piece = QByteArray::fromRawData(m_data.constData() + start,
                                                         std::min(chunkSize, m_data.size() - start));
        if (device.write(hexEncodedString(piece).toLatin1()) < 0)
            return false;
    }
    return device.write(end, length(end)) == length(end);
}
