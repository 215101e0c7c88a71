#pragma once

#include "MimeType.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

// The SQL script that inserts one BLOB into a table "_TABLE_": a CREATE
// TABLE IF NOT EXISTS line, a line feed and one INSERT with the BLOB as a
// hexadecimal literal, UTF-8, without a line feed at the end. Without a
// detected type the BLOB is named "application/octet-stream" and
// "blob.bin". Any thread.
class BlobInsertScript
{
public:
    static constexpr auto defaultFileName = "insert-blob.sql";

    BlobInsertScript(QByteArray data, const std::optional<MimeType> &mime);

    // How long the INSERT statement is, in bytes, as SQLite measures it
    // against its limit.
    [[nodiscard]] qint64 insertStatementLength() const;

    // SQLite's limit on the length of one statement, as the linked library
    // reports it.
    [[nodiscard]] static qint64 statementLengthLimit();

    // Why the script cannot be written when its INSERT is longer than
    // `limit` (SQLite could never run it), or nothing.
    [[nodiscard]] std::optional<QString> refusal(qint64 limit = statementLengthLimit()) const;

    // The whole script; for BLOBs that fit in memory twice over.
    [[nodiscard]] QByteArray text() const;

    // Writes the script in pieces, so that the hex text of a large BLOB is
    // never held whole. False when the device fails.
    bool writeTo(QIODevice &device) const;

private:
    [[nodiscard]] QByteArray head() const;

    QByteArray m_data;
    QByteArray m_mime;
    QByteArray m_ext;
};
