/*
 * Sets up a read-only, wrapping text view in the editor's style and, when the owner supplies
 * formats, attaches a highlighter to its document. The highlighter then asks the owner for formats
 * each time Qt highlights a line.
 */
#include "BoundTextView.h"

#include "project/EditorStyle.h"

#include <QSyntaxHighlighter>
#include <QTextCursor>

#include <algorithm>

namespace {

// Draws the owner's formats over each line.
class ParagraphHighlighter : public QSyntaxHighlighter
{
public:
    // The document becomes the highlighter's parent and deletes it.
    ParagraphHighlighter(QTextDocument *document, BoundTextView::ParagraphFormats formats)
        : QSyntaxHighlighter(document)
        , m_formats(std::move(formats))
    {
    }

protected:
    // A block is a whole line of the text, however many screen lines it wraps to, and ranges count
    // from its start. Where ranges overlap, the later one replaces the earlier.
    void highlightBlock(const QString &text) override
    {
        const auto formats = m_formats(text);
        if (!formats)
            return;
        for (const QTextLayout::FormatRange &range : *formats)
            setFormat(range.start, range.length, range.format);
    }

private:
    BoundTextView::ParagraphFormats m_formats;
};

} // namespace

BoundTextView::BoundTextView(const QString &text, ParagraphFormats paragraphFormats, QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setReadOnly(true);
    // Comes after setReadOnly(), which chooses interaction flags of its own.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word longer than the line is broken too, since without a horizontal scroll bar its end
    // would be out of reach.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFont(EditorStyle::font());
    document()->setDefaultFont(EditorStyle::font());
    document()->setDocumentMargin(EditorStyle::textContainerInset().width());
    QPalette colours = palette();
    colours.setColor(QPalette::Base, EditorStyle::backgroundColor());
    colours.setColor(QPalette::Text, EditorStyle::textColor());
    setPalette(colours);
    // Skipped for an empty function, because calling one throws.
    if (paragraphFormats)
        m_highlighter = new ParagraphHighlighter(document(), std::move(paragraphFormats));
    setPlainText(text);
}

void BoundTextView::setText(const QString &text)
{
    const QTextCursor old = textCursor();
    setPlainText(text);
    // The count includes the closing paragraph separator: "abc" counts 4, and its last cursor
    // position is 3.
    const int length = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(std::min(old.anchor(), length));
    cursor.setPosition(std::min(old.position(), length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}
