/*
 * Passes user edits out and takes the owner's string in.
 */
#include "SearchField.h"

#include "SymbolIcon.h"
#include "WidgetSymbol.h"

SearchField::SearchField(QWidget *parent) : QLineEdit(parent)
{
    setClearButtonEnabled(true);
    addAction(symbolIcon(WidgetSymbol::search), QLineEdit::LeadingPosition);
    connect(this, &QLineEdit::textEdited, this, &SearchField::searchChanged);
}

void SearchField::setSearch(const QString &search)
{
    // An echoed edit is skipped, as setText() would move the cursor to the end.
    if (search != text())
        setText(search);
}
