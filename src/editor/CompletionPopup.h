#pragma once

#include "AutocompleteItem.h"

#include <QList>
#include <QPoint>

class QWidget;

// How completion was asked for: Ctrl+Space, or anything else (typing,
// Escape).
enum class CompletionInvoked { shortcut, other };

// The list of completion items the editor shows below the caret, handed to
// the editor's coordinator; the text view shows and closes it, the
// coordinator closes it when the editor's tab changes. GUI thread.
class CompletionPopup
{
public:
    virtual ~CompletionPopup() = default;

    [[nodiscard]] virtual bool isVisible() const = 0;
    // Shows `items` with the list's top-left corner at `topLeft` (global
    // coordinates), over `parent`'s window.
    virtual void show(const QList<Autocomplete::Item> &items, QWidget *parent, QPoint topLeft) = 0;
    virtual void close() = 0;

protected:
    CompletionPopup() = default;
    CompletionPopup(const CompletionPopup &) = default;
    CompletionPopup &operator=(const CompletionPopup &) = default;
};
