#include "EditorView.h"

#include "EditorTextView.h"
#include "EditorTextViewDelegate.h"
#include "project/Debouncer.h"

#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

EditorView::EditorView(bool isReadOnly, QWidget *parent)
    : QWidget(parent)
    , m_textView(new EditorTextView(this))
    , m_scrollDetectionDebouncer(new Debouncer(scrollDetectionInterval, this))
{
    // The view that encloses and scrolls the text: the text view scrolls
    // itself, so its host carries the scroll view's name.
    setObjectName(QStringLiteral("sql-editor-scroll-view"));
    if (isReadOnly) {
        m_textView->setReadOnly(true);
        m_textView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_textView);

    connect(m_textView->verticalScrollBar(), &QScrollBar::valueChanged, this, &EditorView::visibleTextMoved);
    connect(m_textView->horizontalScrollBar(), &QScrollBar::valueChanged, this, &EditorView::visibleTextMoved);
    m_textView->viewport()->installEventFilter(this);
}

void EditorView::setDelegate(EditorViewDelegate *delegate)
{
    m_delegate = delegate;
    m_textView->setDelegate(delegate);
}

bool EditorView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textView->viewport() && event->type() == QEvent::Resize)
        visibleTextMoved();
    return QWidget::eventFilter(watched, event);
}

void EditorView::visibleTextMoved()
{
    m_scrollDetectionDebouncer->handler = [view = QPointer<EditorView>(this)] {
        if (view && view->m_delegate)
            view->m_delegate->visibleRangeDidChange();
    };
    m_scrollDetectionDebouncer->renewInterval();
}
