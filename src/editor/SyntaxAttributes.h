#pragma once

#include "project/AppColor.h"
#include "sqlparser/AttributeProvider.h"
#include "sqlparser/SyntaxType.h"
#include "sqlparser/TextAttributes.h"

#include <QString>

#include <functional>

// The editor's colours for each kind of highlighted SQL text, as the
// attribute sets the highlighter sets on the ranges it captures. Each set
// names the editor font and a foreground colour of the given scheme; the
// kinds "unknown" and "object" have no set of their own. GUI thread (the
// colours are the application's).
namespace SyntaxAttributes {

// The value of the link attribute of a known table or view name.
inline constexpr auto openTableLink = "brackmoor://open-table";
// Links open on Ctrl+click, as links in the desktop's editors do; a plain
// click places the caret.
inline constexpr auto openTableToolTip = "Show table content (Ctrl+Click)";
// Every colour reaches this contrast against the editor's background and the
// statement mark, in both schemes.
inline constexpr double minimumContrast = 4.5;

[[nodiscard]] TextAttributes forType(SyntaxType type, AppColor::Scheme scheme);
// A name of one of the database's tables or views: a link that opens it.
[[nodiscard]] TextAttributes tableLink(AppColor::Scheme scheme);
// Any other object name: a red dotted double underline.
[[nodiscard]] TextAttributes object(AppColor::Scheme scheme);

// The provider the editor hands its highlighter: forType for every kind but
// "object"; an object name is a tableLink when `isEntity` (may be empty)
// knows it, else an object.
[[nodiscard]] AttributeProvider provider(std::function<bool(const QString &)> isEntity, AppColor::Scheme scheme);

} // namespace SyntaxAttributes
