#pragma once

#include "AutocompleteItem.h"
#include "CompletionPopup.h"

#include <QObject>
#include <QPointer>

#include <optional>

class AutocompleteWindow;
class EditorTextView;
class QKeyEvent;

// The completion popup of one editor: shows the items in its window beside
// the caret while the keyboard stays with the editor. While it is shown it
// takes from the editor's text view the few keys it needs before the view
// sees them: Up and Down move the selection, Tab, Return and Enter insert
// the selected item (without Ctrl, Alt or Meta, which leave them to the
// shortcuts), Escape and a character U+0008 other than the Backspace key
// close it; every other key goes on to the editor. A double click inserts,
// a single click selects. It closes when the editor's window is deactivated
// or hidden, and moves with the window. It stays on the screen: near the
// bottom it goes above the caret's line. Closing empties the list. GUI
// thread.
class AutocompleteWindowController : public QObject, public CompletionPopup
{
    Q_OBJECT

public:
    explicit AutocompleteWindowController(QObject *parent = nullptr);
    ~AutocompleteWindowController() override;

    [[nodiscard]] bool isVisible() const override;
    // `parent` is the editor's text view; the window goes beside it, with
    // row 0 selected. Shown again while visible, only the items and the
    // place change.
    void show(const QList<Autocomplete::Item> &items, QWidget *parent, QPoint topLeft) override;
    void close() override;

    [[nodiscard]] const QList<Autocomplete::Item> &items() const;
    [[nodiscard]] std::optional<int> selectedRow() const;
    [[nodiscard]] AutocompleteWindow &window() const;

    // Hands the selected item to the editor's delegate for insertion, then
    // closes; without a selected row it only closes.
    void insertSelectedItem();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class KeyAction { none, insert, dismiss, up, down };

    [[nodiscard]] static KeyAction actionFor(const QKeyEvent &event);
    void setItems(QList<Autocomplete::Item> items);
    void select(int row);
    void updateBottomView();
    void follow(EditorTextView *textView);
    // Puts the window at `topLeft` (global), kept on its screen.
    void place(QPoint topLeft);
    // Puts the window beside the text view's caret again.
    void followCaret();
    void unfollow();

    QPointer<AutocompleteWindow> m_window;
    QPointer<EditorTextView> m_textView;
    QPointer<QWidget> m_editorWindow;
};
