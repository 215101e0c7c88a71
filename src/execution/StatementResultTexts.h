#pragma once

#include <QString>

class StatementResult;

// What the operation list shows of one statement result.
namespace StatementResultTexts {

// Statement previews keep at most this many characters (user-perceived).
inline constexpr int maximumPreviewCharacters = 400;

// Whether the statement was stopped by the user while it ran: a query whose
// reading was cancelled, or any statement SQLite reports as interrupted.
[[nodiscard]] bool wasCancelled(const StatementResult &result);

// A stopped statement's "Cancelled" text, a SQLite error's message with its
// statement and result code name, any other error's description, "Execute
// succeeded" for a statement without rows (with the count of rows it changed
// when it is an INSERT, UPDATE or DELETE or changed any), "Query returned: n
// row(s)" for one with rows, else the empty text. May span lines.
[[nodiscard]] QString operationMessage(const StatementResult &result);

// The statement on one line: its lines trimmed and joined with one blank,
// empty lines dropped, cut after maximumPreviewCharacters characters.
[[nodiscard]] QString sqlPreview(const StatementResult &result);

// The statement text as it was written, line breaks and all; empty when the
// result has none.
[[nodiscard]] QString sqlText(const StatementResult &result);

// `text` cut after its first `count` user-perceived characters.
[[nodiscard]] QString firstCharacters(const QString &text, int count);

} // namespace StatementResultTexts
