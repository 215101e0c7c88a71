#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A document of plain UTF-8 text, used when an editor tab's SQL is saved as a
// file. Reading never fails on encoding: invalid bytes become U+FFFD.
struct PlainTextFileDocument
{
    QString text;

    // The MIME types it reads and writes: plain text only.
    [[nodiscard]] static QStringList readableContentTypes();
    [[nodiscard]] static QStringList writableContentTypes();

    // The text of a regular file at `path`; the empty text for a folder or a
    // file that cannot be read.
    [[nodiscard]] static PlainTextFileDocument read(const QString &path);

    // The UTF-8 bytes of `text`, without byte-order mark or added line end.
    [[nodiscard]] QByteArray fileContents() const;

    // Writes the file atomically; the reason on failure, nothing on success.
    [[nodiscard]] std::optional<QString> write(const QString &path) const;
};
