/*
 * Picks a symbol name for a kind of item with a switch, and builds the icon from that name on
 * first request, so later requests cost one hash lookup.
 */
#include "AutocompleteSymbol.h"

#include "widgets/SymbolIcon.h"

#include <QHash>

QString Autocomplete::symbolName(ItemType type)
{
    switch (type) {
    case ItemType::table:
        return QStringLiteral("tablecells");
    case ItemType::view:
        return QStringLiteral("eye");
    case ItemType::keyword:
        return QStringLiteral("pencil.line");
    case ItemType::function:
        return QStringLiteral("function");
    case ItemType::pragma:
        return QStringLiteral("info.windshield");
    case ItemType::other:
    case ItemType::extendedStatement:
        break;
    }
    // Reached by break or by a value without a case; having no default label lets a compiler warn
    // about a new kind.
    return QStringLiteral("square.dashed");
}

const QIcon &Autocomplete::symbolIcon(ItemType type)
{
    static QHash<ItemType, QIcon> icons; // GUI thread
    auto found = icons.find(type);
    if (found == icons.end())
        found = icons.insert(type, ::symbolIcon(symbolName(type)));
    return found.value();
}
