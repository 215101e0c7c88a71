#pragma once

#include <QString>

#include <string>
#include <string_view>

// A Markdown table cell: every "|" becomes "\|", every "\" becomes "\\",
// and every line break (CR LF, LF or a lone CR) becomes "<br>". Nothing else
// changes. Pure; any thread.
[[nodiscard]] QString markdownEscapeCell(const QString &text);

// The same escaping on UTF-8 text, appended to `out`.
void appendMarkdownEscaped(std::string &out, std::string_view utf8);
