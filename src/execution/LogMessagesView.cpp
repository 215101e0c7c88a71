#include "LogMessagesView.h"

#include "SqliteErrorHighlighter.h"

#include <QFontDatabase>

LogMessagesView::LogMessagesView(const QString &message, QWidget *parent)
    : QPlainTextEdit(parent), m_highlighter(new SqliteErrorHighlighter(document()))
{
    setObjectName(QStringLiteral("log-messages-view"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFrameShape(QFrame::NoFrame);
    setMessage(message);
}

void LogMessagesView::setMessage(const QString &message)
{
    if (message != toPlainText())
        setPlainText(message);
}
