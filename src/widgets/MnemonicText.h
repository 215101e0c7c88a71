#pragma once

#include <QString>

// `text` made safe as the text of a button, action, menu item or tab: every
// "&" doubled, so that a name such as "R&D" shows as it is instead of
// losing its "&" to a keyboard mnemonic (Alt+D). For names that come from a
// database or a project, never for the program's own texts.
[[nodiscard]] QString mnemonicEscaped(const QString &text);
