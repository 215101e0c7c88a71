#include "ResultCellView.h"

#include <QFontDatabase>
#include <QMimeData>
#include <QTextCursor>

namespace {

// At most `count` UTF-16 units of `text`, never ending inside a surrogate pair.
QString beginning(const QString &text, qsizetype count)
{
    if (text.size() <= count)
        return text;
    if (count > 0 && text.at(count - 1).isHighSurrogate())
        --count;
    return text.left(count);
}

} // namespace

ResultCellView::ResultCellView(const QString &cellContent, QWidget *parent)
    : QPlainTextEdit(parent), m_content(cellContent), m_truncated(cellContent.size() > maximumShownCharacters)
{
    setObjectName(QStringLiteral("inspector-cell-content-text"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The text view never asks for more width than the column gives it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // Plain text: nothing in the cell is read as markup.
    setPlainText(beginning(m_content, maximumShownCharacters));
}

QMimeData *ResultCellView::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    const bool wholeShown = cursor.selectionStart() == 0 && cursor.selectionEnd() >= document()->characterCount() - 1;
    if (!m_truncated || !wholeShown)
        return QPlainTextEdit::createMimeDataFromSelection();
    auto *data = new QMimeData;
    data->setText(m_content);
    return data;
}
