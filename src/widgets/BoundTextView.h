#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QTextLayout>

#include <functional>
#include <optional>

class QSyntaxHighlighter;

// A text shown read-only in the editor's font and colours, wrapped at the
// view's width (it never scrolls sideways). It can be selected and copied,
// not edited. Each setText puts the whole text in again, without comparing.
//
// The owner may colour the text line by line: `paragraphFormats` gets the
// text of each line and answers the formats to draw over it (as overlay
// formats: they never enter the text), or none to draw the line plain. GUI
// thread.
class BoundTextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    using ParagraphFormats = std::function<std::optional<QList<QTextLayout::FormatRange>>(const QString &line)>;

    explicit BoundTextView(const QString &text = {}, ParagraphFormats paragraphFormats = {},
                           QWidget *parent = nullptr);

    [[nodiscard]] QString text() const { return toPlainText(); }
    // Shows `text`, keeping the selection where it still fits.
    void setText(const QString &text);

private:
    QSyntaxHighlighter *m_highlighter = nullptr;
};
