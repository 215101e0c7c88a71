#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>

// Paints every "SQLite error" followed by a number red, block by block as
// the document lays them out, so only shown paragraphs are searched. The
// pattern is compiled once for the whole program. GUI thread.
class SqliteErrorHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit SqliteErrorHighlighter(QTextDocument *document);

    // "SQLite error \d+", case-sensitive; built on first use, then shared.
    [[nodiscard]] static const QRegularExpression &pattern();

protected:
    void highlightBlock(const QString &text) override;
};
