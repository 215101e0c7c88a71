#pragma once

#include <QByteArray>
#include <QString>

// The hex dump of a BLOB: sixteen bytes a line, two lower-case digits a byte
// with a blank after every second byte, then "| ", the bytes as characters
// (0x22 to 0x7E as themselves, any other byte as ".") and a line feed. The
// last line is as long as its bytes, not padded. Pure; any thread.

// The whole dump; the empty BLOB gives the empty text.
[[nodiscard]] QString hexDump(const QByteArray &data);

// The length of the dump of `byteCount` bytes, in characters.
[[nodiscard]] qsizetype hexDumpLength(qsizetype byteCount);

// Writes the dump lines of `count` bytes that begin a line into `out`, which
// must hold hexDumpLength(count) bytes; returns the end of what it wrote.
char *writeHexDumpLines(const char *bytes, qsizetype count, char *out);
