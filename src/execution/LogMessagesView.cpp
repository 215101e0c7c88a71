/*
 * Shows message text through the base text view, which is handed errorFormats as its function for
 * finding coloured runs in a line.
 */
#include "LogMessagesView.h"

#include "project/AppColor.h"

#include <QTextCharFormat>

LogMessagesView::LogMessagesView(const QString &message, QWidget *parent)
    : BoundTextView(message, &LogMessagesView::errorFormats, parent)
{
    setObjectName(QStringLiteral("log-messages-view"));
}

void LogMessagesView::setMessage(const QString &message)
{
    // An equal text is not set again, so the view is left as it is.
    if (message != text())
        setText(message);
}

const QRegularExpression &LogMessagesView::errorPattern()
{
    static const QRegularExpression expression(QStringLiteral("SQLite error \\d+"));
    return expression;
}

std::optional<QList<QTextLayout::FormatRange>> LogMessagesView::errorFormats(const QString &line)
{
    QList<QTextLayout::FormatRange> formats;
    QTextCharFormat red;
    red.setForeground(AppColor::red());
    for (QRegularExpressionMatchIterator matches = errorPattern().globalMatch(line); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        // Offsets count UTF-16 units from the line's start: in "x: SQLite error 19" the run starts
        // at 3 and is 15 long.
        formats.append({int(match.capturedStart()), int(match.capturedLength()), red});
    }
    if (formats.isEmpty())
        return std::nullopt;
    return formats;
}
