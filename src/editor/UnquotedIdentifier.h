#pragma once

#include <QString>

// The name an SQL identifier as written in the text stands for: one pair of
// enclosing double quotes, backticks or square brackets is taken away, and
// inside double quotes or backticks each doubled quote stands for one. A
// lone opening or closing quote character is dropped, as the entity test of
// the completion vocabulary drops it. A bare name is returned as it is.
[[nodiscard]] QString unquotedIdentifier(const QString &text);
