#pragma once

#include "AutocompleteItem.h"
#include "CompletionPopup.h"
#include "project/TextRange.h"

#include <QList>
#include <QString>

class EditorTextView;

// What the editor's text view asks of its delegate, the editor's
// coordinator. GUI thread.
class EditorTextViewDelegate
{
public:
    virtual ~EditorTextViewDelegate() = default;

    // The completion list the delegate owns; null while there is none.
    [[nodiscard]] virtual CompletionPopup *completionPopup() = 0;
    // The completion items for the caret of `textView`; may be empty.
    [[nodiscard]] virtual QList<Autocomplete::Item> completionItems(EditorTextView &textView, CompletionInvoked invoked) = 0;
    // Puts the chosen item into the text of `textView` at its caret, in
    // place of the word the item completes; called by the completion list.
    virtual void insertCompletion(EditorTextView &textView, const Autocomplete::Item &item) = 0;
    // The user clicked the link `link` drawn over `range` of the text.
    virtual void clickedOnLink(EditorTextView &textView, const QString &link, TextRange range) = 0;

protected:
    EditorTextViewDelegate() = default;
    EditorTextViewDelegate(const EditorTextViewDelegate &) = default;
    EditorTextViewDelegate &operator=(const EditorTextViewDelegate &) = default;
};

// Told by the editor's host view when the visible text changed after
// scrolling or resizing (once the movement has paused).
class SQLEditorScrollViewDelegate
{
public:
    virtual ~SQLEditorScrollViewDelegate() = default;
    virtual void visibleRangeDidChange() = 0;

protected:
    SQLEditorScrollViewDelegate() = default;
    SQLEditorScrollViewDelegate(const SQLEditorScrollViewDelegate &) = default;
    SQLEditorScrollViewDelegate &operator=(const SQLEditorScrollViewDelegate &) = default;
};

// Both at once: what the host view installs.
class EditorViewDelegate : public EditorTextViewDelegate, public SQLEditorScrollViewDelegate
{
};
