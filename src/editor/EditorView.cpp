/*
 * Puts the find bar above the text view, sends the find keys to the bar and turns movement of the
 * text into delayed calls to the delegate. The shortcuts made by addShortcut run the four find
 * slots, which hand over to the bar. Scroll bar changes and viewport resizes meet in
 * visibleTextMoved, which arms the debouncer; the delegate is looked up only when its handler
 * runs.
 */
#include "EditorView.h"

#include "EditorTextView.h"
#include "EditorTextViewDelegate.h"
#include "FindBar.h"
#include "project/Debouncer.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

EditorView::EditorView(bool isReadOnly, QWidget *parent)
    : QWidget(parent)
    , m_textView(new EditorTextView(this))
    , m_findBar(new FindBar(*m_textView, this))
    , m_scrollDetectionDebouncer(new Debouncer(scrollDetectionInterval, this))
{
    // The view that encloses and scrolls the text: the text view scrolls
    // itself, so its host carries the scroll view's name.
    setObjectName(QStringLiteral("sql-editor-scroll-view"));
    // setReadOnly picks interaction flags of its own, so the flags that keep selection by keyboard
    // must be set after it.
    if (isReadOnly) {
        m_textView->setReadOnly(true);
        m_textView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_findBar->hide();
    layout->addWidget(m_findBar);
    layout->addWidget(m_textView);
    addShortcut(QKeySequence::Find, &EditorView::openFind);
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), &EditorView::openReplace);
    addShortcut(QKeySequence(Qt::Key_F3), &EditorView::findNext);
    addShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), &EditorView::findPrevious);

    connect(m_textView->verticalScrollBar(), &QScrollBar::valueChanged, this, &EditorView::visibleTextMoved);
    connect(m_textView->horizontalScrollBar(), &QScrollBar::valueChanged, this, &EditorView::visibleTextMoved);
    // A resize can show more or fewer lines without changing a scroll bar's value, so the viewport
    // is watched as well.
    m_textView->viewport()->installEventFilter(this);
}

void EditorView::addShortcut(const QKeySequence &keys, void (EditorView::*slot)())
{
    auto *action = new QAction(this);
    action->setShortcut(keys);
    // Also while the focus is in the find bar.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
}

void EditorView::openFind()
{
    m_findBar->open(false);
}

void EditorView::openReplace()
{
    m_findBar->open(true);
}

// A hidden bar with no search text has nothing to step to, so it opens instead. With text left
// from an earlier search the bar stays hidden and only the selection moves.
void EditorView::findNext()
{
    if (m_findBar->isHidden() && m_findBar->searchField().text().isEmpty())
        m_findBar->open(false);
    else
        m_findBar->findNext();
}

void EditorView::findPrevious()
{
    if (m_findBar->isHidden() && m_findBar->searchField().text().isEmpty())
        m_findBar->open(false);
    else
        m_findBar->findPrevious();
}

void EditorView::setDelegate(EditorViewDelegate *delegate)
{
    m_delegate = delegate;
    m_textView->setDelegate(delegate);
}

bool EditorView::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only observed: the base class's answer is passed on, so the viewport still
    // gets the event.
    if (watched == m_textView->viewport() && event->type() == QEvent::Resize)
        visibleTextMoved();
    return QWidget::eventFilter(watched, event);
}

void EditorView::visibleTextMoved()
{
    // The handler runs later, hence the guarded pointer to the view and the test of m_delegate at
    // that moment: a delegate set to null in between is not called, and a new one is called in
    // place of the old.
    m_scrollDetectionDebouncer->handler = [view = QPointer<EditorView>(this)] {
        if (view && view->m_delegate)
            view->m_delegate->visibleRangeDidChange();
    };
    m_scrollDetectionDebouncer->renewInterval();
}
