#pragma once

#include <QPlainTextEdit>

class SqliteErrorHighlighter;

// A block of message text, read-only and selectable, in the monospaced
// system font, with SQLite error numbers in red. GUI thread.
class LogMessagesView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit LogMessagesView(const QString &message = QString(), QWidget *parent = nullptr);

    void setMessage(const QString &message);
    [[nodiscard]] QString message() const { return toPlainText(); }

private:
    SqliteErrorHighlighter *m_highlighter;
};
