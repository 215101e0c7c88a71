#pragma once

#include <QKeySequence>
#include <QWidget>

class Debouncer;
class EditorTextView;
class FindBar;
class EditorViewDelegate;

// The SQL editor's host view: the text view, which scrolls its own text
// (a vertical scroll bar always shown, no ruler, no line numbers), the find
// bar above it (hidden until Ctrl+F, or Ctrl+H for replacing; F3 and
// Shift+F3 go to the next and previous match), and the tracking of
// scrolling. Each movement of the visible text (scrolling either
// way, resizing) renews a 0.05 s debouncer; when it runs out the delegate is
// told that the visible range changed. GUI thread.
class EditorView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double scrollDetectionInterval = 0.05;

    explicit EditorView(bool isReadOnly, QWidget *parent = nullptr);

    // Not owned; also becomes the text view's delegate. Null for none.
    void setDelegate(EditorViewDelegate *delegate);
    [[nodiscard]] EditorViewDelegate *delegate() const noexcept { return m_delegate; }

    [[nodiscard]] EditorTextView &textView() const noexcept { return *m_textView; }
    [[nodiscard]] FindBar &findBar() const noexcept { return *m_findBar; }
    [[nodiscard]] Debouncer &scrollDetectionDebouncer() const noexcept { return *m_scrollDetectionDebouncer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void visibleTextMoved();
    void addShortcut(const QKeySequence &keys, void (EditorView::*slot)());
    void openFind();
    void openReplace();
    void findNext();
    void findPrevious();

    EditorTextView *m_textView;
    FindBar *m_findBar;
    Debouncer *m_scrollDetectionDebouncer;
    EditorViewDelegate *m_delegate = nullptr;
};
