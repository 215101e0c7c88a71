#pragma once

#include <QString>

class StatementResult;

// What the operation list shows of one statement result.
namespace StatementResultTexts {

// Statement previews keep at most this many characters (user-perceived).
inline constexpr int maximumPreviewCharacters = 400;

// A SQLite error's message with its statement and result code name, any other
// error's description, "Execute succeeded" for a statement without rows,
// "Query returned: n row(s)" for one with rows, else the empty text.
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
