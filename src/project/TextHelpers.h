#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Small pure text helpers shared by the application's modules; any thread.

// Lower-case hexadecimal, two digits a byte, high nibble first, no separators.
[[nodiscard]] QString hexEncodedString(const QByteArray &data);

// The number of lines of a text: a non-empty text has one more line than it
// has line feeds (U+000A); the empty text has none. Carriage returns alone do
// not count.
[[nodiscard]] qsizetype lineCount(const QString &text);

// The text transliterated to lower-case ASCII ("Any-Latin; Latin-ASCII;
// Lower;"), cut at every character other than an ASCII letter, digit or "-",
// with the empty segments dropped and the rest joined by "-". Nothing when the
// result is empty or the transliteration fails.
[[nodiscard]] std::optional<QString> slugified(const QString &text);

// The text on one line: split at line feeds, each piece trimmed of white space
// and line breaks, empty pieces dropped, the rest joined with one blank.
[[nodiscard]] QString joinedOnOneLine(const QString &text);

// A statement as it is copied: trimmed of white space and line breaks at both
// ends, with its trailing semicolons (and the blanks between them) replaced by
// exactly one. The empty text stays empty.
[[nodiscard]] QString statementWithOneSemicolon(const QString &statement);
