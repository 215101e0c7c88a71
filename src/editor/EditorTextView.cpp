/*
 * Extends the platform's plain text view with its own document layout, marks, a paste limit, a
 * completion list and links. Anchors and tooltips sit in the formats laid over each line's
 * QTextLayout, and overlayRunAt() leads from a mouse position to them. Marks come in two lists,
 * joined by extraSelections(): those that colour only the background are painted here, beneath the
 * text, and the rest go to the platform. Completion items, their popup and link clicks pass
 * through m_delegate, which may be null. m_dropping and m_undoingOrRedoing are raised just around
 * a platform call, to tell what caused the changes made within it.
 */
#include "EditorTextView.h"

#include "EditorDocumentLayout.h"
#include "EditorText.h"
#include "EditorTextViewDelegate.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/EditorStyle.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The object name Qt gives the paste item of a text view's standard menu.
constexpr auto pasteActionName = "edit-paste";
constexpr auto undoActionName = "edit-undo";
constexpr auto redoActionName = "edit-redo";

// Decides who paints a mark: one whose single property is the background brush is painted by
// paintBackgroundMarks(), one with any further property by the platform. Both showMarks() and
// paintBackgroundMarks() must ask this same test, or a mark would be painted twice or not at all.
bool coloursOnlyTheBackground(const QTextCharFormat &format)
{
    const QMap<int, QVariant> properties = format.properties();
    return properties.size() == 1 && properties.contains(QTextFormat::BackgroundBrush);
}

// Compares the ends of the selections, not caret and anchor, so a mark selected backwards equals
// the same one selected forwards.
bool sameMark(const QTextEdit::ExtraSelection &one, const QTextEdit::ExtraSelection &other)
{
    return one.cursor.selectionStart() == other.cursor.selectionStart() &&
           one.cursor.selectionEnd() == other.cursor.selectionEnd() && one.format == other.format;
}

// Adds to `region` where the characters [start, end) of a block's text lie
// in its layout drawn at `origin`, as the platform marks a selection: whole
// lines by their text's rectangle, the lines where the range begins or ends
// from one character to the other, and a quarter of the line's height for
// a line break the range covers.
void addMarkedRegion(QPainterPath &region, const QTextLayout &layout, QPointF origin, int start, int end)
{
    for (int index = 0; index < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        const bool lastLine = index == layout.lineCount() - 1;
        const int lineStart = line.textStart();
        // With its break, a last line "abc" from 0 has lineEnd 4: a range ending at 3 ends within
        // the line, one ending at 4 covers the break.
        const int lineEnd = lineStart + line.textLength() + (lastLine ? 1 : 0); // with the line break
        if (lineStart > end || lineEnd <= start)
            continue;
        QRectF lineRect = line.naturalTextRect().translated(origin);
        lineRect.setBottom(std::ceil(lineRect.bottom()));
        // `start` and `end` count from the block and may lie outside it. A mark begun in an
        // earlier block has a negative start here, so it does not start in this line, and the max
        // and min below hold the x positions to the line's text.
        const bool startsInLine = lineStart <= start;
        const bool endsInLine = end < lineEnd;
        if (line.textLength() > 0 && (startsInLine || endsInLine)) {
            const qreal left = line.cursorToX(std::max(start, lineStart));
            const qreal right = line.cursorToX(std::min(end, lineStart + line.textLength()));
            const QRectF marked = lineRect & QRectF(origin.x() + std::min(left, right), origin.y() + line.y(),
                                                    std::abs(right - left), line.height());
            if (marked.width() > 0)
                region.addRect(marked.toAlignedRect());
        } else {
            region.addRect(lineRect);
        }
        if (!endsInLine && lastLine)
            region.addRect(QRectF(lineRect.right(), lineRect.top(), lineRect.height() / 4, lineRect.height()));
    }
}

} // namespace

EditorTextView::EditorTextView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("sql-editor"));
    auto *text = new QTextDocument(this);
    // The layout must be in place before setDocument(): QPlainTextEdit accepts only a document
    // whose layout is a QPlainTextDocumentLayout, which this one extends.
    text->setDocumentLayout(new EditorDocumentLayout(text));
    setDocument(text);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setFont(EditorStyle::font());
    document()->setDefaultFont(EditorStyle::font());
    document()->setDocumentMargin(EditorStyle::textContainerInset().width());
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setUndoRedoEnabled(true);
    setTabChangesFocus(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, EditorStyle::backgroundColor());
    colours.setColor(QPalette::Text, EditorStyle::textColor());
    setPalette(colours);
    // Move events without a button bring the hidden pointer back.
    viewport()->setMouseTracking(true);
    // The platform shapes a line's text anew each time it measures or draws
    // it, since a line lets go of its glyphs after each layout and drawing.
    // A keystroke measures the caret's line several times (the caret, the
    // selection, the repaint) and draws it: in a line of 100,000 characters
    // each shaping costs as much as the layout itself. The caret's line
    // keeps its glyphs, so that it is shaped once per edit.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &EditorTextView::keepCaretLineShaped);
    // The caret has not moved yet, so no signal has set up its first line.
    keepCaretLineShaped();
}

// Moves the glyph cache from the line it was last given to onto the caret's line. m_shapedLine is
// a cursor rather than a block, so that edits above the line carry it along.
void EditorTextView::keepCaretLineShaped()
{
    const QTextBlock caretLine = textCursor().block();
    const QTextBlock shapedLine = m_shapedLine.isNull() ? QTextBlock() : m_shapedLine.block();
    // The same line is not enough: the cache flag belongs to the line's layout, and a new layout
    // starts with it off.
    if (caretLine == shapedLine && caretLine.isValid() && caretLine.layout()->cacheEnabled())
        return;
    // The line the caret has left lets go of its glyphs, or each line visited would go on holding
    // its own.
    if (shapedLine.isValid() && shapedLine != caretLine)
        shapedLine.layout()->setCacheEnabled(false);
    if (!caretLine.isValid()) {
        m_shapedLine = QTextCursor();
        return;
    }
    caretLine.layout()->setCacheEnabled(true);
    m_shapedLine = QTextCursor(caretLine);
}

// The platform has a single selection, so the list holds exactly one range, of length 0 for a bare
// caret.
QList<TextRange> EditorTextView::selectedRanges() const
{
    const QTextCursor cursor = textCursor();
    return {TextRange{quint64(cursor.selectionStart()), quint64(cursor.selectionEnd() - cursor.selectionStart())}};
}

// Takes the first range alone, cut to the text; an empty list leaves the selection as it is.
void EditorTextView::setSelectedRanges(const QList<TextRange> &ranges)
{
    if (ranges.isEmpty())
        return;
    // characterCount() includes the closing paragraph separator, behind which no caret can stand.
    // "abc" counts 4, so the length is 3, and a range at 2 of length 9 selects from 2 to 3.
    const auto length = quint64(std::max(document()->characterCount() - 1, 0));
    const quint64 start = std::min(ranges.first().location, length);
    const quint64 end = start + std::min(ranges.first().length, length - start);
    QTextCursor cursor(document());
    cursor.setPosition(int(start));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    keepingScrollPosition([&] { setTextCursor(cursor); });
}

// Runs `change` at once, then puts both scroll bars back, undoing scrolling done within it. If the
// text has become smaller, the bars cut the old values to their new range.
template<typename Change>
void EditorTextView::keepingScrollPosition(Change change)
{
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    change();
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
}

void EditorTextView::showEvent(QShowEvent *event)
{
    // The platform may scroll to the caret as the view is shown, which would lose a position set
    // before.
    keepingScrollPosition([&] { QPlainTextEdit::showEvent(event); });
}

// Covers whole lines, from the first visible one to the last whose top is not below the viewport,
// whatever the horizontal scrolling. The last line's break is left out: "ab" and "cd" on two lines
// give location 0, length 5.
TextRange EditorTextView::visibleRange() const
{
    QTextBlock block = firstVisibleBlock();
    if (!block.isValid())
        return {};
    const QPointF offset = contentOffset();
    const qreal bottom = viewport()->height();
    const int start = block.position();
    int end = start + block.length() - 1;
    for (; block.isValid(); block = block.next()) {
        if (blockBoundingGeometry(block).translated(offset).top() > bottom)
            break;
        end = block.position() + block.length() - 1;
    }
    return {quint64(start), quint64(std::max(end - start, 0))};
}

void EditorTextView::paste()
{
    // Asked before the size, so that a view that takes no text posts no notice about it.
    if (isReadOnly())
        return;
    if (refusedAsTooLarge(QGuiApplication::clipboard()->mimeData()))
        return;
    QPlainTextEdit::paste();
}

// Posts the notice itself, so that a caller has only to stop when this returns true. Text of
// exactly pasteLimitBytes passes, and so does data that is null or has no text. The number sent
// under characterCountKey is the UTF-8 byte count.
bool EditorTextView::refusedAsTooLarge(const QMimeData *source)
{
    if (!source || !source->hasText())
        return false;
    const qsizetype bytes = EditorText::utf8Length(source->text());
    if (bytes <= pasteLimitBytes)
        return false;
    // The text view names itself, so that only its own workbench answers.
    NotificationCenter::instance().post(AppNotifications::editorContentTooLargeOnPaste,
                                        {{AppNotifications::characterCountKey, qlonglong(bytes)}}, this);
    return true;
}

void EditorTextView::insertFromMimeData(const QMimeData *source)
{
    // dropEvent() has already judged a drop and lets the view's own text through at any size. A
    // second test here could refuse that text once it was taken out of its old place.
    if (!m_dropping && refusedAsTooLarge(source))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void EditorTextView::dropEvent(QDropEvent *event)
{
    // Moving the view's own text takes it out before it goes in again, so
    // it is never refused. A refused drop is ignored, so that the view it
    // was dragged from keeps it.
    const QObject *source = event->source();
    // A drag may name either the view or its viewport as its source.
    const bool within = source && (source == this || source == viewport());
    if (!within && !isReadOnly() && refusedAsTooLarge(event->mimeData())) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    m_dropping = true;
    QPlainTextEdit::dropEvent(event);
    m_dropping = false;
}

// The place is in viewport coordinates: a caret at left 100, top 20 and 16 high gives (84, 40).
// With a selection there is no place, which makes complete() close the list.
std::optional<QPoint> EditorTextView::completionTopLeft() const
{
    if (textCursor().hasSelection())
        return std::nullopt;
    const QRect caret = cursorRect();
    return QPoint(caret.left() - 16, caret.top() + caret.height() + 4);
}

// Asks the delegate for items at the caret and shows them. With no place or no items it closes the
// popup, so that a list made for an earlier caret does not stay open.
void EditorTextView::complete(CompletionInvoked invoked)
{
    const auto topLeft = completionTopLeft();
    if (!topLeft) {
        closeCompletion();
        return;
    }
    const QList<Autocomplete::Item> items = m_delegate ? m_delegate->completionItems(*this, invoked)
                                                       : QList<Autocomplete::Item>();
    if (items.isEmpty()) {
        closeCompletion();
        return;
    }
    // Items can only have come from the delegate, so it is not null here.
    CompletionPopup *popup = m_delegate->completionPopup();
    if (!popup || !window())
        return;
    popup->show(items, this, viewport()->mapToGlobal(*topLeft));
}

void EditorTextView::closeCompletion()
{
    CompletionPopup *popup = m_delegate ? m_delegate->completionPopup() : nullptr;
    if (popup && popup->isVisible())
        popup->close();
}

// Finds the line under the point, then the character, then the format over it. cursorForPosition()
// picks the nearest place even for a point in empty space, so the point is tested again against
// each line's height and text width.
std::optional<EditorTextView::OverlayRun> EditorTextView::overlayRunAt(QPoint position) const
{
    const QTextBlock block = cursorForPosition(position).block();
    if (!block.isValid() || !block.layout())
        return std::nullopt;
    const QTextLayout &layout = *block.layout();
    const QPointF origin = blockBoundingGeometry(block).translated(contentOffset()).topLeft() + layout.position();
    const QPointF point = QPointF(position) - origin;
    for (int index = 0; index < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        if (point.y() < line.y() || point.y() >= line.y() + line.height())
            continue;
        // Right of the line's end there is no character.
        if (point.x() < line.x() || point.x() >= line.x() + line.naturalTextWidth())
            return std::nullopt;
        // Asks for the character under the point; the nearest gap between characters would, past a
        // letter's middle, already belong to the next one.
        const int at = line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
        const QList<QTextLayout::FormatRange> formats = layout.formats();
        for (const QTextLayout::FormatRange &range : formats) {
            // The end is exclusive, and the first range that holds the character wins. The result
            // counts from the document's start: a format at 5 of length 3 in a block at 40 gives
            // location 45, length 3.
            if (range.start <= at && at < range.start + range.length)
                return OverlayRun{range.format, TextRange{quint64(block.position() + range.start), quint64(range.length)}};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

QList<QTextEdit::ExtraSelection> EditorTextView::extraSelections() const
{
    // The platform is given only some of the marks, so its own list would be incomplete. Find
    // marks come last and so are painted over the view's own background marks.
    return m_ownSelections + m_findMarks;
}

void EditorTextView::setExtraSelections(const QList<QTextEdit::ExtraSelection> &selections)
{
    // Taken before the list is replaced, since showMarks() needs the old marks to find what to
    // repaint.
    const QList<QTextEdit::ExtraSelection> before = extraSelections();
    m_ownSelections = selections;
    showMarks(before);
}

void EditorTextView::setFindMarks(const QList<QTextEdit::ExtraSelection> &marks)
{
    if (marks.isEmpty() && m_findMarks.isEmpty())
        return;
    const QList<QTextEdit::ExtraSelection> before = extraSelections();
    m_findMarks = marks;
    showMarks(before);
}

// Call it once the lists have changed. It hands the platform its share of the marks and repaints
// the lines between the first and the last difference, as far as they are on screen.
void EditorTextView::showMarks(const QList<QTextEdit::ExtraSelection> &before)
{
    const QList<QTextEdit::ExtraSelection> marks = extraSelections();
    QList<QTextEdit::ExtraSelection> platformMarks;
    for (const QTextEdit::ExtraSelection &mark : marks) {
        if (!coloursOnlyTheBackground(mark.format))
            platformMarks.append(mark);
    }
    // The base class is named because the view's own setExtraSelections() would lead back here.
    QPlainTextEdit::setExtraSelections(platformMarks);

    // The text between the first and the last place where the marks differ.
    int from = std::numeric_limits<int>::max();
    // The range starts out reversed, so that with no differing mark `from` stays beyond `to` and
    // nothing is repainted.
    int to = -1;
    const auto include = [&](const QTextEdit::ExtraSelection &mark) {
        from = std::min(from, mark.cursor.selectionStart());
        to = std::max(to, mark.cursor.selectionEnd());
    };
    // Marks are compared by index. One added in front can make all that follow differ, which
    // widens the repaint but misses no change.
    for (qsizetype index = 0; index < std::max(before.size(), marks.size()); ++index) {
        if (index < before.size() && index < marks.size() && sameMark(before.at(index), marks.at(index)))
            continue;
        if (index < before.size())
            include(before.at(index));
        if (index < marks.size())
            include(marks.at(index));
    }
    const TextRange shown = visibleRange();
    from = std::max(from, int(shown.location));
    // Differences from 10 to 500 with 200 to 300 on screen repaint the lines from 200 to 300;
    // those wholly off screen leave `from` beyond `to`.
    to = std::min(to, int(shown.location + shown.length));
    if (from > to)
        return;
    // Both ends are on screen, their lines laid out.
    const QPointF offset = contentOffset();
    const QRectF first = blockBoundingGeometry(document()->findBlock(from)).translated(offset);
    const QRectF last = blockBoundingGeometry(document()->findBlock(to)).translated(offset);
    const int top = int(std::floor(first.top()));
    viewport()->update(QRect(0, top, viewport()->width(), int(std::ceil(last.bottom())) - top));
}

void EditorTextView::paintEvent(QPaintEvent *event)
{
    // Marks go first, so that the text is drawn over them. Their painter is gone when this
    // returns, as the platform opens its own on the same viewport and only one may be active.
    paintBackgroundMarks(event->rect());
    QPlainTextEdit::paintEvent(event);
}

// Collects the lines that touch the area once, then builds one path for each background mark from
// them, so the work for a mark depends on the lines shown and not on its length.
void EditorTextView::paintBackgroundMarks(const QRect &area)
{
    const QList<QTextEdit::ExtraSelection> marks = extraSelections();
    if (marks.isEmpty())
        return;
    // The lines in the area, with where their layouts are drawn.
    struct ShownLine
    {
        QTextBlock block;
        QPointF origin;
    };
    std::vector<ShownLine> lines;
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF geometry = blockBoundingGeometry(block).translated(offset);
        if (geometry.top() > area.bottom())
            break;
        if (block.isVisible() && geometry.bottom() >= area.top() && block.layout())
            lines.push_back({block, geometry.topLeft() + block.layout()->position()});
    }
    if (lines.empty())
        return;
    const int shownStart = lines.front().block.position();
    const int shownEnd = lines.back().block.position() + lines.back().block.length();

    QPainter painter(viewport());
    painter.setClipRect(area);
    painter.setPen(Qt::NoPen);
    for (const QTextEdit::ExtraSelection &mark : marks) {
        const int start = mark.cursor.selectionStart();
        const int end = mark.cursor.selectionEnd();
        if (start == end || end < shownStart || start > shownEnd || !coloursOnlyTheBackground(mark.format))
            continue;
        QPainterPath region;
        // Rectangles of neighbouring lines are rounded outwards and can overlap. This rule keeps
        // an overlap filled where the default odd-even rule would leave a gap, and drawing one
        // path lays a translucent colour on only once.
        region.setFillRule(Qt::WindingFill);
        for (const ShownLine &line : lines) {
            const int position = line.block.position();
            if (position > end || position + line.block.length() <= start)
                continue;
            // A mark from 10 to 30 is passed to a block at position 20 as -10 to 10.
            addMarkedRegion(region, *line.block.layout(), line.origin, start - position, end - position);
        }
        painter.setBrush(mark.format.background());
        painter.drawPath(region);
    }
}

// Drops the submenus of the platform's menu and leads paste, undo and redo through this view. The
// caller owns the menu.
QMenu *EditorTextView::createContextMenu(QPoint position)
{
    QMenu *menu = createStandardContextMenu(position);
    const QList<QAction *> actions = menu->actions();
    // The list is a copy, so removing an item from the menu does not disturb the loop.
    for (QAction *action : actions) {
        if (action->menu()) {
            menu->removeAction(action);
        } else if (action->objectName() == QLatin1String(pasteActionName)) {
            // The item comes connected to the platform's own paste; left so, one click would paste
            // twice, once without the size check in paste().
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &EditorTextView::paste);
        } else if (action->objectName() == QLatin1String(undoActionName) ||
                   action->objectName() == QLatin1String(redoActionName)) {
            const bool undo = action->objectName() == QLatin1String(undoActionName);
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this, undo] {
                m_undoingOrRedoing = true;
                undo ? QPlainTextEdit::undo() : QPlainTextEdit::redo();
                m_undoingOrRedoing = false;
            });
        }
    }
    return menu;
}

void EditorTextView::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Holding Ctrl is no typing: it shows which names are links.
    if (event->key() == Qt::Key_Control) {
        // A key event carries no mouse position, so the pointer's place is asked for.
        updateLinkPointer(viewport()->mapFromGlobal(QCursor::pos()), modifiers);
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    hidePointer();
    // A text set whole gives the caret a new line without moving it.
    keepCaretLineShaped();
    if ((modifiers & Qt::ControlModifier) && event->key() == Qt::Key_Space) {
        complete(CompletionInvoked::shortcut);
        event->accept();
        return;
    }
    // Alt+Up is accepted with nothing done, so it reaches neither the platform nor a parent
    // widget.
    if ((modifiers & Qt::AltModifier) && event->key() == Qt::Key_Up) {
        event->accept();
        return;
    }
    // A plain Escape asks for completion as Ctrl+Space does, but with another reason given to the
    // delegate.
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        complete(CompletionInvoked::other);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste();
        event->accept();
        return;
    }
    // The flag covers all the platform does for the key, as it does for the menu's undo and redo
    // items, so changes signalled meanwhile can be told from typing.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        m_undoingOrRedoing = true;
        QPlainTextEdit::keyPressEvent(event);
        m_undoingOrRedoing = false;
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EditorTextView::focusOutEvent(QFocusEvent *event)
{
    closeCompletion();
    QPlainTextEdit::focusOutEvent(event);
}

void EditorTextView::keyReleaseEvent(QKeyEvent *event)
{
    // The modifiers of a release are those after it, so Ctrl is gone from them and a link pointer
    // turns back without a mouse move.
    if (event->key() == Qt::Key_Control)
        updateLinkPointer(viewport()->mapFromGlobal(QCursor::pos()), event->modifiers());
    QPlainTextEdit::keyReleaseEvent(event);
}

void EditorTextView::mousePressEvent(QMouseEvent *event)
{
    m_pressedLink.reset();
    // The modifiers must be exactly Ctrl: with Shift held as well, the press is an ordinary one.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier) {
        if (const auto run = overlayRunAt(event->position().toPoint()); run && run->format.isAnchor())
            m_pressedLink = run->range;
    }
    // A click moves the caret away from the word the list completes.
    closeCompletion();
    QPlainTextEdit::mousePressEvent(event);
}

void EditorTextView::mouseReleaseEvent(QMouseEvent *event)
{
    // Taken out before any return below, so that no later release can find an old link.
    const std::optional<TextRange> pressed = std::exchange(m_pressedLink, std::nullopt);
    QPlainTextEdit::mouseReleaseEvent(event);
    // The platform has handled the release by now, so a drag that selected text shows as a
    // selection and does not count as a click.
    if (!pressed || event->button() != Qt::LeftButton || !m_delegate || textCursor().hasSelection())
        return;
    const auto run = overlayRunAt(event->position().toPoint());
    // Press and release must meet the same run; letting go over another link opens neither.
    if (run && run->format.isAnchor() && run->range == *pressed)
        m_delegate->clickedOnLink(*this, run->format.anchorHref(), run->range);
}

bool EditorTextView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const auto run = overlayRunAt(help->pos());
        const QString tip = run ? run->format.toolTip() : QString();
        // Hiding the tip clears one still shown for a run the pointer has left.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

void EditorTextView::mouseMoveEvent(QMouseEvent *event)
{
    // The stored shape may have changed while hidden. With the field reset first,
    // updateLinkPointer() below acts on the viewport itself.
    if (m_hiddenCursor) {
        viewport()->setCursor(*m_hiddenCursor);
        m_hiddenCursor.reset();
    }
    QPlainTextEdit::mouseMoveEvent(event);
    if (event->buttons() == Qt::NoButton)
        updateLinkPointer(event->position().toPoint(), event->modifiers());
}

void EditorTextView::updateLinkPointer(QPoint position, Qt::KeyboardModifiers modifiers)
{
    bool overLink = false;
    // The position can come from the global pointer, so it may lie outside the viewport.
    if (modifiers == Qt::ControlModifier && viewport()->rect().contains(position)) {
        const auto run = overlayRunAt(position);
        overLink = run && run->format.isAnchor();
    }
    // m_linkPointer holds the last shape chosen, so the cursor is set only when the answer
    // changes.
    if (overLink == m_linkPointer)
        return;
    m_linkPointer = overLink;
    const QCursor shape(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
    // While typing hides the pointer, the shape waits for its return.
    if (m_hiddenCursor)
        m_hiddenCursor = shape;
    else
        viewport()->setCursor(shape);
}

void EditorTextView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu(event->pos());
    // popup() returns while the menu is still open, so the menu has to delete itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void EditorTextView::hidePointer()
{
    // A second key press would otherwise store the blank cursor as the shape to bring back.
    if (m_hiddenCursor)
        return;
    m_hiddenCursor = viewport()->cursor();
    viewport()->setCursor(Qt::BlankCursor);
}
