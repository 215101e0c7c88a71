/*
 * Colours the matches of one shared pattern in each text block that Qt passes to highlightBlock().
 */
#include "SqliteErrorHighlighter.h"

#include "project/AppColor.h"

#include <QTextCharFormat>

SqliteErrorHighlighter::SqliteErrorHighlighter(QTextDocument *document) : QSyntaxHighlighter(document) {}

const QRegularExpression &SqliteErrorHighlighter::pattern()
{
    static const QRegularExpression expression(QStringLiteral("SQLite error \\d+"));
    return expression;
}

void SqliteErrorHighlighter::highlightBlock(const QString &text)
{
    QTextCharFormat red;
    red.setForeground(AppColor::red());
    for (QRegularExpressionMatchIterator matches = pattern().globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        // Offsets count from the start of the block, as setFormat() expects: "a SQLite error 19"
        // gives start 2 and length 15.
        setFormat(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()), red);
    }
}
