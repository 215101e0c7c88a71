#pragma once

#include <QPlainTextDocumentLayout>

#include <optional>

class QTextBlock;

// The editor's document layout. Beside what QPlainTextDocumentLayout does,
// it keeps the cost of the overlay formats (QTextLayout::setFormats) that
// colour the text to the lines they change:
//
// - redrawLine() lays out again and repaints one line whose formats were
//   set, and nothing else. (Setting formats leaves a change of the line
//   pending in the document; taken as an edit, it would make the next edit a
//   change of every line in between, all laid out and repainted anew.)
// - An edit announced with expectEdit() that stays within one line moves
//   that line's formats along with the text, so that the colours stay where
//   they belong until the line is coloured again, and only that line is
//   repainted.
//
// GUI thread.
class EditorDocumentLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    explicit EditorDocumentLayout(QTextDocument *document);

    // `wasLaidOut`: the line was laid out before its formats were set (it is
    // on screen or near it); one that was not is laid out when it is shown.
    void redrawLine(const QTextBlock &block, bool wasLaidOut);
    // The edit the document is reporting now: `removed` units at `position`
    // replaced by `added`. Call it from QTextDocument::contentsChange.
    void expectEdit(int position, int removed, int added);

    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    struct Edit
    {
        int position;
        int removed;
        int added;
    };

    bool m_redrawing = false;
    bool m_redrawLaidOut = false;
    std::optional<Edit> m_expected;
};
