/*
 * Turns vocabulary suggestions into completion list entries, pairing each text with a one-line
 * form for display and the text to insert.
 */
#include "AutocompleteItem.h"

#include "database_service/QuoteIdentifier.h"

#include <QRegularExpression>

namespace {

QString singleLine(const QString &text)
{
    static const QRegularExpression blankRun(QStringLiteral("\\s\\s+"));
    QString line = text;
    // Line feeds go first, so that one followed by indentation joins the run of blanks: "a\n  b"
    // becomes "a   b", then "a b". A lone tab stays, as the pattern needs two blanks.
    line.replace(u'\n', u' ');
    line.replace(blankRun, QStringLiteral(" "));
    return line;
}

QString replacement(const Autocomplete::Suggestion &suggestion)
{
    switch (suggestion.type) {
    case Autocomplete::ItemType::table:
    case Autocomplete::ItemType::view:
        return quoteIdentifier(QStringLiteral("\""), suggestion.text);
    default:
        return suggestion.text;
    }
}

} // namespace

QList<Autocomplete::Item> Autocomplete::makeItems(const QList<Suggestion> &suggestions, const QString &fragment)
{
    QList<Item> items;
    items.reserve(suggestions.size());
    for (const Suggestion &suggestion : suggestions) {
        items.append(Item{QUuid::createUuid(), suggestion.text, singleLine(suggestion.text), replacement(suggestion),
                          fragment, suggestion.type});
    }
    return items;
}
