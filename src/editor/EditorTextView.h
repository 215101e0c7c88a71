#pragma once

#include "CompletionPopup.h"
#include "project/TextRange.h"

#include <QCursor>
#include <QList>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPoint>
#include <QTextCharFormat>
#include <QTextCursor>

#include <optional>

class EditorTextViewDelegate;
class QMenu;

// The SQL editor's text view: plain text in the editor font, lines never
// wrapped. Beside the platform's editing, undo and selection it hides the
// mouse pointer while typing, takes Ctrl+Space as a request for completion
// and Escape as an automatic one (the list closes when the view loses the
// focus or a click moves the caret), ignores Alt+Up, refuses to paste a text of
// more than 500,000 UTF-8 bytes (announcing "EditorContentTooLargeOnPaste"
// with itself as the object), and offers a context menu without submenus.
// The colours drawn over the text may carry a tool tip, shown when the
// pointer rests on them, and a link, handed to the delegate on a Ctrl+click
// (a press and release with Ctrl on the link that selects nothing); a plain
// click places the caret. The pointer is a pointing hand only while Ctrl is
// held over a link. GUI thread.
class EditorTextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr qsizetype pasteLimitBytes = 500000;

    explicit EditorTextView(QWidget *parent = nullptr);

    // Not owned; the editor's coordinator, which outlives the view's use.
    void setDelegate(EditorTextViewDelegate *delegate) { m_delegate = delegate; }
    [[nodiscard]] EditorTextViewDelegate *delegate() const noexcept { return m_delegate; }

    // The selection as ranges of the text (UTF-16 units): one range, empty
    // for a caret.
    [[nodiscard]] QList<TextRange> selectedRanges() const;
    // Selects the first range, cut to the text; none leaves the selection
    // alone. The view shows one selection only, and does not scroll.
    void setSelectedRanges(const QList<TextRange> &ranges);

    // The whole lines that are shown, from the start of the first to the
    // end of the last.
    [[nodiscard]] TextRange visibleRange() const;

    // Pastes the clipboard's plain text unless it is more than
    // pasteLimitBytes long in UTF-8; a refused text is announced with its
    // size under "character-count" and leaves the text and the undo stack
    // as they were. Shadows QPlainTextEdit::paste, which is not virtual: the
    // paste key and the context menu come here. The middle-button paste of
    // the selection and a drop from elsewhere meet the same limit.
    void paste();

    // Shows the completion items for the caret below it, or closes the list
    // when there is no caret, no item or no window.
    void complete(CompletionInvoked invoked);
    // True while an undo or redo of the view changes the text.
    [[nodiscard]] bool undoingOrRedoing() const noexcept { return m_undoingOrRedoing; }

    // The top-left corner of the completion list in the viewport: 16 pixels
    // left of the caret and 4 below its line. None without a caret.
    [[nodiscard]] std::optional<QPoint> completionTopLeft() const;

    // One run of the colours drawn over the text (overlay formats) and
    // where it lies in the text.
    struct OverlayRun
    {
        QTextCharFormat format;
        TextRange range;
    };
    // The run drawn over the character under `position` (viewport
    // coordinates); none where no character is, or no run.
    [[nodiscard]] std::optional<OverlayRun> overlayRunAt(QPoint position) const;

    // The marks drawn under the text: the owner's (the statement focus),
    // then the find bar's matches over them. Shadow the platform's, which
    // are not virtual. A mark that only colours the background is drawn by
    // the view itself, under the text, so that the platform draws each line
    // once; the platform draws a mark with other formats as its own.
    void setExtraSelections(const QList<QTextEdit::ExtraSelection> &selections);
    void setFindMarks(const QList<QTextEdit::ExtraSelection> &marks);
    [[nodiscard]] QList<QTextEdit::ExtraSelection> extraSelections() const;

    // The standard context menu at `position` (viewport coordinates) less
    // its submenus, with its paste item limited as paste() is. The caller
    // owns it.
    [[nodiscard]] QMenu *createContextMenu(QPoint position);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Every text that comes from outside the view passes here.
    void insertFromMimeData(const QMimeData *source) override;
    // The first showing does not scroll the caret into view: the editor
    // decides where the view starts.
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Runs `change` and puts the scroll position back.
    template<typename Change>
    void keepingScrollPosition(Change change);
    void closeCompletion();
    void hidePointer();
    // Announces a text over the limit; false for one within it.
    bool refusedAsTooLarge(const QMimeData *source);
    // The pointing hand over a link while Ctrl is held, the text pointer
    // elsewhere; `position` in viewport coordinates.
    void updateLinkPointer(QPoint position, Qt::KeyboardModifiers modifiers);
    // Keeps the caret's line shaped between its layouts and drawings (see
    // the constructor); the line the caret left lets go of its glyphs the
    // next time it is laid out or drawn.
    void keepCaretLineShaped();
    // Hands the platform its marks and repaints the lines where the marks
    // differ from `before`.
    void showMarks(const QList<QTextEdit::ExtraSelection> &before);
    // The background marks, painted under the text within `area`.
    void paintBackgroundMarks(const QRect &area);

    EditorTextViewDelegate *m_delegate = nullptr;
    std::optional<QCursor> m_hiddenCursor; // the pointer shape while hidden
    std::optional<TextRange> m_pressedLink; // the link the left button went down on with Ctrl
    bool m_linkPointer = false; // the pointing hand is shown
    bool m_undoingOrRedoing = false;
    QList<QTextEdit::ExtraSelection> m_ownSelections;
    QList<QTextEdit::ExtraSelection> m_findMarks;
    bool m_dropping = false; // a drop that dropEvent let through is inserted
    QTextCursor m_shapedLine; // at the start of the line that keeps its glyphs
};
