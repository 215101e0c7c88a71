#pragma once

#include "CharFormatCache.h"
#include "EditorTextViewDelegate.h"
#include "SQLEditorConfiguration.h"
#include "SyntaxTreeUpdater.h"
#include "database_service/NotificationObserver.h"
#include "project/TextRange.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextCursor>

#include <memory>
#include <optional>
#include <vector>

class DefaultSQLHighlights;
class Debouncer;
class EditorTextView;

// The controller behind one SQL editor. It keeps the tab (its text and
// selection) in step with the text view, counts each edit of the user (an
// undo or redo in the editor included) as a change done on the document,
// keeps the syntax tree of the text current off the GUI thread, colours the
// visible text, marks the statement at the caret and publishes its text as
// the focused statement, asks for completion while the user types (0.3 s
// after the last edit, at once while the list is open), computes the
// completion items and inserts the chosen one, and opens a table's content
// when its link is clicked. Undo managers elsewhere (a form field, another
// window) are none of its business.
//
// The focused statement is the selection when there is one, else the
// statement around the caret: its statement node in the syntax tree, else
// the text between the semicolons around the caret. While a parse is under
// way the tree is the last one with the later edits applied, so the mark
// stays on the statement being typed instead of jumping between two ways of
// telling it; the parse's tree may move it when it comes back. It is marked
// by one extra selection of the text view in the statement-focus colour;
// each new mark replaces the old one wherever it was.
//
// While updatingView() is set (the editor puts the tab's text or selection
// into the view) edits and selection changes touch neither the tab, nor the
// mark, nor the document. GUI thread.
class SQLEditorCoordinator : public QObject, public EditorViewDelegate
{
    Q_OBJECT

public:
    static constexpr double autocompleteInterval = 0.3;

    explicit SQLEditorCoordinator(SQLEditorConfiguration configuration, QObject *parent = nullptr);
    ~SQLEditorCoordinator() override;

    // The editor's current configuration; replaced by each update of the
    // editor.
    [[nodiscard]] const SQLEditorConfiguration &configuration() const noexcept { return m_configuration; }
    void setConfiguration(SQLEditorConfiguration configuration) { m_configuration = std::move(configuration); }

    // Starts following `textView` and its document (once; not owned).
    void setTextView(EditorTextView *textView);
    [[nodiscard]] EditorTextView *textView() const { return m_textView; }
    // Starts observing "EditorTabHasChanged" and "SchemaMightHaveChanged".
    void subscribe();

    [[nodiscard]] bool updatingView() const noexcept { return m_updatingView; }
    void setUpdatingView(bool updating) { m_updatingView = updating; }

    // The text view's text, "\n" between lines, kept in step with each edit.
    [[nodiscard]] const QString &text() const noexcept { return m_text; }
    // The change in length of the last edit; 0 again after each selection
    // change.
    [[nodiscard]] qsizetype lastChangeDelta() const noexcept { return m_lastChangeDelta; }

    // Follows a change of the view's selection: stores it in the tab, asks
    // for completion when the user typed a word, and focuses the statement.
    // Connected to the view's selection signals; a call that finds the
    // selection and the text as the last one did does nothing.
    void textViewDidChangeSelection();

    [[nodiscard]] const QString &focusedStatement() const noexcept { return m_focusedStatement; }
    // The range of the focused statement as marked now; none without a mark.
    [[nodiscard]] std::optional<TextRange> focusRange() const;

    [[nodiscard]] const SyntaxTreeUpdater &syntaxTree() const noexcept { return *m_syntaxTree; }
    [[nodiscard]] Debouncer &autocompleteDebouncer() const noexcept { return *m_autocompleteDebouncer; }

    // Colours the visible text, and a screenful above and below it, from the
    // syntax tree. Nothing happens while the tree has not caught up with the
    // text: the parse under way colours it when it comes back, and until
    // then the colours of an edited line move with its text.
    void highlightVisibleRange();

    // The completion list the text view shows: the one set here (not
    // owned), else the editor's own popup, made on first use.
    void setCompletionPopup(CompletionPopup *popup) { m_completionPopup = popup; }
    [[nodiscard]] CompletionPopup *completionPopup() override;
    // The items for the caret of `textView`; none without a caret (a
    // selection) or a vocabulary. The word is the one that ends at the
    // caret. Ctrl+Space offers the tables, then the views, whose names begin
    // with the word in any case (all of them without a word), and cancels a
    // pending request of the pause after typing; any other request offers
    // the vocabulary's suggestions for the word (tables and views first
    // right after FROM, JOIN, INTO, UPDATE and TABLE), and nothing without
    // one.
    [[nodiscard]] QList<Autocomplete::Item> completionItems(EditorTextView &textView, CompletionInvoked invoked) override;
    // Closes the completion list and drops a pending request for it (a run
    // starts, for one).
    void dismissCompletion();
    // Replaces the word ending at the caret, which must be the item's fragment, by
    // the item's replacement (inserts it at the caret for an empty
    // fragment), as one step of the undo stack; the caret ends after it.
    // Nothing happens with a selection, or when the word is another.
    void insertCompletion(EditorTextView &textView, const Autocomplete::Item &item) override;
    // A click on a table link opens the content of the table named by the
    // link's text, unquoted, through the window's sheet navigator. Other
    // links do nothing.
    void clickedOnLink(EditorTextView &textView, const QString &link, TextRange range) override;

    void visibleRangeDidChange() override;

signals:
    void focusedStatementChanged(const QString &statement);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void contentsChange(int position, int removedLength, int addedLength);
    void textDidChange();
    void focusStatement();
    void setFocus(std::optional<TextRange> range);
    void afterEdit();
    void takeWholeText();
    void makeHighlighter();
    void requestCompletionIfWord();
    void cancelPendingCompletion();

    SQLEditorConfiguration m_configuration;
    QPointer<EditorTextView> m_textView;
    std::unique_ptr<SyntaxTreeUpdater> m_syntaxTree;
    std::unique_ptr<DefaultSQLHighlights> m_highlighter;
    CharFormatCache m_formats;
    Debouncer *m_autocompleteDebouncer;
    CompletionPopup *m_completionPopup = nullptr;
    CompletionPopup *m_ownPopup = nullptr; // a child object, made on first use
    std::vector<NotificationObserver> m_observers;

    QString m_text;
    quint64 m_editCount = 0;
    bool m_updatingView = false;
    qsizetype m_lastChangeDelta = 0;
    bool m_afterEditPending = false;
    bool m_editWasUndo = false; // an undo or redo since the last selection change
    CompletionInvoked m_shownInvocation = CompletionInvoked::other; // the last request for items

    // The selection and edit the last selection change handled.
    QList<TextRange> m_handledRanges;
    quint64 m_handledEdit = ~quint64(0);

    QString m_focusedStatement;
    QTextCursor m_focusMark; // follows the edits; null without a mark
};
