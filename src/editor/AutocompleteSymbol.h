#pragma once

#include "AutocompleteItemType.h"

#include <QIcon>
#include <QString>

namespace Autocomplete {

// The symbol the completion list shows for a kind of item: "tablecells",
// "eye", "pencil.line", "function", "info.windshield", and "square.dashed"
// for ready-made statements and other items.
[[nodiscard]] QString symbolName(ItemType type);
// Its picture, made once per kind for the life of the program. GUI thread.
[[nodiscard]] const QIcon &symbolIcon(ItemType type);

} // namespace Autocomplete
