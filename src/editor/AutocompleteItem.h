#pragma once

#include "AutocompleteItemType.h"
#include "AutocompleteSuggestion.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace Autocomplete {

// One entry of the completion list, made for the fragment it completes.
struct Item
{
    QUuid id;                            // fresh per item
    QString suggestion;                  // the vocabulary's text
    QString suggestionDisplaySingleLine; // line feeds and runs of blanks made one blank
    QString replacementString;           // what replaces the fragment when chosen
    QString fragment;                    // the word at the caret; may be empty
    ItemType type = ItemType::other;
};

// The items of `suggestions`, in their order, for `fragment`. Table and view
// names are replaced by their double-quoted form, everything else as it is.
[[nodiscard]] QList<Item> makeItems(const QList<Suggestion> &suggestions, const QString &fragment);

} // namespace Autocomplete
