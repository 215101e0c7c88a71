#include "ResultCellView.h"

#include <QFontDatabase>

ResultCellView::ResultCellView(const QString &cellContent, QWidget *parent) : QPlainTextEdit(parent)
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
    // Plain text: nothing in the cell is read as markup.
    setPlainText(cellContent);
}
